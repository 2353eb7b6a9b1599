<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add video file</source>
        <translation>添加视频文件</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Video File</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>Add network media</source>
        <translation>添加网络媒体</translation>
    </message>
    <message>
        <source>networkMedia</source>
        <translation>网络媒体</translation>
    </message>
    <message>
        <source>Add Desktop media</source>
        <translation>添加桌面媒体</translation>
    </message>
    <message>
        <source>desktopMedia</source>
        <translation>桌面媒体</translation>
    </message>
    <message>
        <source>Add collecting device</source>
        <translation>添加采集设备</translation>
    </message>
    <message>
        <source>Collecting device</source>
        <translation>采集设备</translation>
    </message>
    <message>
        <source>Network media</source>
        <translation>网络媒体</translation>
    </message>
    <message>
        <source>Desktop Capture</source>
        <translation>桌面采集</translation>
    </message>
</context>
<context>
    <name>HVideoAreaAttribute</name>
    <message>
        <source>Play Setting</source>
        <translation>播放设置</translation>
    </message>
    <message>
        <source>Basic Properties</source>
        <translation>基本属性</translation>
    </message>
    <message>
        <source>Color Properties</source>
        <translation>颜色属性</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移一层</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移一层</translation>
    </message>
    <message>
        <source>Move To Top</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>Move To Bottom</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>Repeat Count</source>
        <translation>重复次数</translation>
    </message>
</context>
<context>
    <name>HCollectingDeviceDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>Collecting device</source>
        <translation>采集设备</translation>
    </message>
</context>
<context>
    <name>HDesktopEditDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Desktop Capture</source>
        <translation>桌面截取</translation>
    </message>
</context>
<context>
    <name>HNetWorkMediaDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Network media Settings</source>
        <translation>网络媒体设置</translation>
    </message>
    <message>
        <source>Please enter the media address</source>
        <translation>请输入媒体地址</translation>
    </message>
    <message>
        <source>The name can not be empty.</source>
        <translation>媒体地址不能为空。</translation>
    </message>
    <message>
        <source>The name can not contain these illegal characters </source>
        <translation>媒体地址不能包含非法字符（如空格或汉字）。</translation>
    </message>
    <message>
        <source>The address must begin with its protocol, such as udp:// or rtsp://</source>
        <translation>媒体地址须以协议开头，例如 udp:// 或 rtsp://</translation>
    </message>
    <message>
        <source>Streams of the protocol %1:// cannot be played</source>
        <translation>无法播放 %1:// 协议的流</translation>
    </message>
    <message>
        <source>The address is not a valid URL</source>
        <translation>媒体地址不是有效的 URL</translation>
    </message>
    <message>
        <source>The address names no host, nor a port to receive on</source>
        <translation>媒体地址既没有主机，也没有接收端口</translation>
    </message>
</context>
<context>
    <name>HMediaProbeNotice</name>
    <message>
        <source>Media Info</source>
        <translation>媒体信息</translation>
    </message>
    <message>
        <source>Reading the media information of %1</source>
        <translation>正在读取 %1 的媒体信息</translation>
    </message>
</context>
<context>
    <name>HShowVideoInfoDialog</name>
    <message>
        <source>Media Info</source>
        <translation>媒体信息</translation>
    </message>
</context>
<context>
    <name>HVideoEditDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Setting video decoder</source>
        <translation>设置视频解码器</translation>
    </message>
    <message>
        <source>Hardware acceleration</source>
        <translation>硬件加速</translation>
    </message>
    <message>
        <source>Software decoding</source>
        <translation>软件解码</translation>
    </message>
</context>
<context>
    <name>HVideoItemWidgetQtAVPlugin</name>
    <message>
        <source>Loading</source>
        <translation>加载中</translation>
    </message>
    <message>
        <source>Load Failed!</source>
        <translation>加载失败！</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>播放/暂停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Show Media Info</source>
        <translation>显示媒体信息</translation>
    </message>
</context>
<context>
    <name>Lumo::HVideoItemTreeListWidgetPlugin</name>
    <message>
        <source>Network Media</source>
        <translation>网络媒体</translation>
    </message>
    <message>
        <source>Desktop Media</source>
        <translation>桌面媒体</translation>
    </message>
    <message>
        <source>Collecting device</source>
        <translation>采集设备</translation>
    </message>
</context>
</TS>
