<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add weather</source>
        <translation>添加天气</translation>
    </message>
    <message>
        <source>weather</source>
        <translation>天气</translation>
    </message>
</context>
<context>
    <name>HWeatherItemWidgetPlugin</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>天气</translation>
    </message>
</context>
</TS>
