#include "HLinkSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Lumo;

namespace {

struct SocketPair {
    int writer = -1;
    int reader = -1;
    SocketPair()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return;
        writer = ends[0];
        reader = ends[1];
        fcntl(writer, F_SETFL, fcntl(writer, F_GETFL) | O_NONBLOCK);
    }
    ~SocketPair()
    {
        close(writer);
        close(reader);
    }
};

QByteArray ReadAll(int socket, int size)
{
    QByteArray read;
    char block[65536];
    while (read.size() < size) {
        const ssize_t n = recv(socket, block, sizeof(block), 0);
        if (n <= 0)
            break;
        read.append(block, int(n));
    }
    return read;
}

} // namespace

TEST(HLinkSocket, AFrameLargerThanTheSocketBufferArrivesWhole)
{
    SocketPair pair;
    ASSERT_GE(pair.writer, 0);
    QByteArray frame(4 * 1024 * 1024, '\0');
    for (int i = 0; i < frame.size(); ++i)
        frame[i] = char(i * 7 + i / 251);
    QByteArray read;
    std::thread reader([&] { read = ReadAll(pair.reader, frame.size()); });
    EXPECT_TRUE(HLinkSocket::WriteWhole(pair.writer, frame));
    reader.join();
    EXPECT_EQ(read, frame);
}

TEST(HLinkSocket, AGoneOrAbandonedPeerEndsTheWrite)
{
    const QByteArray frame(4 * 1024 * 1024, 'x');
    {
        SocketPair pair;
        close(pair.reader);
        pair.reader = -1;
        EXPECT_FALSE(HLinkSocket::WriteWhole(pair.writer, frame)); // and no SIGPIPE
    }
    // The writer is stuck on a full socket when the reader gives up on it.
    SocketPair pair;
    std::atomic<bool> abandon{false};
    std::thread reader([&] {
        ReadAll(pair.reader, 65536);
        abandon = true;
    });
    EXPECT_FALSE(HLinkSocket::WriteWhole(pair.writer, frame, &abandon));
    reader.join();
}
