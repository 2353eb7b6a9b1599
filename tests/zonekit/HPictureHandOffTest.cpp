/*
 * Checks the passing of pictures from an offering thread to a serving one that uploads them.
 * Pictures may be skipped when offers come faster than uploads, but the last one has to arrive,
 * and null pictures are dropped. Server plays the serving side and records widths, which act as
 * the pictures' identity.
 */
#include "area/HPictureHandOff.h"

#include "TestPatience.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Lumo::HPictureHandOff;

namespace {

QImage Picture(int width)
{
    QImage picture(width, 10, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    return picture;
}

// A texture thread serving the hand-off and recording the widths it uploads.
class Server {
public:
    explicit Server(HPictureHandOff &handOff)
        : handOff(handOff)
        , thread([this] {
            // Inside the constructor the bare name would mean the parameter, which is not
            // captured, hence this->.
            this->handOff.Serve([this] { return !stop; }, [this](const QImage &picture) {
                std::lock_guard<std::mutex> guard(mutex);
                widths.push_back(picture.width());
            });
        })
    {
    }
    ~Server() { Stop(); }

    void Stop()
    {
        // The flag is set before the wake-up; the other way round, the server could wake, find
        // stop still false and wait again. A second call is harmless because the thread is then no
        // longer joinable.
        stop = true;
        handOff.WakeAll();
        if (thread.joinable())
            thread.join();
    }
    std::vector<int> Widths()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return widths;
    }
    bool WaitForUploads(size_t count)
    {
        return TestPatience::Eventually([&] { return Widths().size() >= count; });
    }

private:
    HPictureHandOff &handOff;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<int> widths;
    // Declared last so that the thread starts after the flag, the mutex and the list it uses have
    // been constructed.
    std::thread thread;
};

} // namespace

TEST(HPictureHandOff, EachPictureIsUploadedOnceInOrder)
{
    HPictureHandOff handOff;
    Server server(handOff);
    for (int width = 1; width <= 50; ++width) {
        handOff.Offer(Picture(width));
        // Waiting here keeps a picture from being replaced by the next offer before it is
        // uploaded.
        ASSERT_TRUE(server.WaitForUploads(size_t(width)));
    }
    server.Stop();
    std::vector<int> want(50);
    for (int i = 0; i < 50; ++i)
        want[size_t(i)] = i + 1;
    EXPECT_EQ(server.Widths(), want);
}

TEST(HPictureHandOff, PicturesOfferedFasterThanUploadedEndWithTheLast)
{
    HPictureHandOff handOff;
    Server server(handOff);
    for (int width = 1; width <= 500; ++width)
        handOff.Offer(Picture(width));
    const auto lastIs500 = [&] { return !server.Widths().empty() && server.Widths().back() == 500; };
    EXPECT_TRUE(TestPatience::Eventually(lastIs500)) << "the last picture was lost";
}

TEST(HPictureHandOff, NullPicturesAreDropped)
{
    HPictureHandOff handOff;
    Server server(handOff);
    handOff.Offer(QImage());
    handOff.Offer(Picture(7));
    // Pictures come in order, so an upload of the null one would be in the list before the 7.
    ASSERT_TRUE(server.WaitForUploads(1));
    server.Stop();
    EXPECT_EQ(server.Widths(), std::vector<int>{7});
}

TEST(HPictureHandOff, StopWhileWaitingUploadsNothing)
{
    HPictureHandOff handOff;
    Server server(handOff);
    // No picture was offered, so the server may be asleep; if Stop did not wake it, join() would
    // block forever.
    server.Stop();
    EXPECT_TRUE(server.Widths().empty());
}
