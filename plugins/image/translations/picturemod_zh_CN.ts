<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add image file</source>
        <translation>添加图片文件</translation>
    </message>
    <message>
        <source>Image File</source>
        <translation>图片文件</translation>
    </message>
    <message>
        <source>image</source>
        <translation>图片</translation>
    </message>
</context>
<context>
    <name>HImageSettingDialog</name>
    <message>
        <source> Second</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source>1 Fast</source>
        <translation>1 快</translation>
    </message>
    <message>
        <source>9 Slow</source>
        <translation>9 慢</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continuous Move Down</source>
        <translation>连续下移</translation>
    </message>
    <message>
        <source>Continuous Move Left</source>
        <translation>连续左移</translation>
    </message>
    <message>
        <source>Continuous Move Right</source>
        <translation>连续右移</translation>
    </message>
    <message>
        <source>Continuous Move Up</source>
        <translation>连续上移</translation>
    </message>
    <message>
        <source>Effect:</source>
        <translation>特效：</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>停留：</translation>
    </message>
    <message>
        <source>Image Resolution:</source>
        <translation>图片分辨率：</translation>
    </message>
    <message>
        <source>Image Setting</source>
        <translation>图片设置</translation>
    </message>
    <message>
        <source>Immediate Show</source>
        <translation>立即显示</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>No Clear Screen</source>
        <translation>不清屏</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
</context>
<context>
    <name>HShowImgInfoDialog</name>
    <message>
        <source>Duration:</source>
        <translation>时长：</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>编码：</translation>
    </message>
    <message>
        <source>File Location:</source>
        <translation>文件位置：</translation>
    </message>
    <message>
        <source>File Size:</source>
        <translation>文件大小：</translation>
    </message>
    <message>
        <source>Image Info</source>
        <translation>图片信息</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Resource Name:</source>
        <translation>资源名称：</translation>
    </message>
</context>
</TS>
