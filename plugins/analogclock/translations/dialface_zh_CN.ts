<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HEditAnalogClockDialog</name>
    <message>
        <source>Analog Clock</source>
        <translation>模拟时钟</translation>
    </message>
    <message>
        <source>Auto Pixel</source>
        <translation>自动像素</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>加粗</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Clear BackGround Color</source>
        <translation>清除背景颜色</translation>
    </message>
    <message>
        <source>Color Editor</source>
        <translation>颜色编辑</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Dial diameter:</source>
        <translation>表盘直径：</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>显示：</translation>
    </message>
    <message>
        <source>Fixed text</source>
        <translation>固定文字</translation>
    </message>
    <message>
        <source>Fixed text:</source>
        <translation>固定文字：</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>字体：</translation>
    </message>
    <message>
        <source>Hour hand:</source>
        <translation>时针：</translation>
    </message>
    <message>
        <source>Hour scale: </source>
        <translation>时刻度：</translation>
    </message>
    <message>
        <source>Italics</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Lunar calendar</source>
        <translation>农历</translation>
    </message>
    <message>
        <source>Minute scale:</source>
        <translation>分刻度：</translation>
    </message>
    <message>
        <source>Minuter hand:</source>
        <translation>分针：</translation>
    </message>
    <message>
        <source>Multi line</source>
        <translation>多行</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Second hand:</source>
        <translation>秒针：</translation>
    </message>
    <message>
        <source>Set Background Color</source>
        <translation>设置背景颜色</translation>
    </message>
    <message>
        <source>Set Text Color</source>
        <translation>设置文字颜色</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>星期</translation>
    </message>
    <message>
        <source>pixel</source>
        <translation>像素</translation>
    </message>
</context>
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add Analog Clock</source>
        <translation>添加模拟时钟</translation>
    </message>
    <message>
        <source>Analog Clock</source>
        <translation>模拟时钟</translation>
    </message>
</context>
<context>
    <name>HAnalogClockItemWidgetPlugin</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
</TS>
