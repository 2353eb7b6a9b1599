<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add playing list</source>
        <translation>添加播放列表</translation>
    </message>
    <message>
        <source>PlayingList</source>
        <translation>播放列表</translation>
    </message>
    <message>
        <source>PlayingList File</source>
        <translation>播放列表文件</translation>
    </message>
    <message>
        <source>CompositeResources</source>
        <translation>组合资源</translation>
    </message>
</context>
</TS>
