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
</TS>
