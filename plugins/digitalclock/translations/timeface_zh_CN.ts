<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HEditDigitalClockDialog</name>
    <message>
        <source>AM/PM</source>
        <translation>上午/下午</translation>
    </message>
    <message>
        <source>American date format</source>
        <translation>美式日期格式</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>加粗</translation>
    </message>
    <message>
        <source>British date format</source>
        <translation>英式日期格式</translation>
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
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Date Style:</source>
        <translation>日期样式：</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Digital Clock</source>
        <translation>数字时钟</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>显示：</translation>
    </message>
    <message>
        <source>HH:MM</source>
        <translation>HH:MM</translation>
    </message>
    <message>
        <source>HH:MM:SS</source>
        <translation>HH:MM:SS</translation>
    </message>
    <message>
        <source>HHsMMf</source>
        <translation>HH时MM分</translation>
    </message>
    <message>
        <source>HHsMMfSSm</source>
        <translation>HH时MM分SS秒</translation>
    </message>
    <message>
        <source>Italics</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Luna</source>
        <translation>农历</translation>
    </message>
    <message>
        <source>Mon.</source>
        <translation>周一</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Multi/Single line swap</source>
        <translation>多行/单行切换</translation>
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
        <source>Set Background Color</source>
        <translation>设置背景颜色</translation>
    </message>
    <message>
        <source>Set Text Color</source>
        <translation>设置文字颜色</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>间距</translation>
    </message>
    <message>
        <source>Swap Date and Week location</source>
        <translation>交换日期和星期的位置</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Time Style:</source>
        <translation>时间样式：</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Type your title here</source>
        <translation>在此输入标题</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Use 12H</source>
        <translation>12小时制</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>星期</translation>
    </message>
    <message>
        <source>Week Style:</source>
        <translation>星期样式：</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>digital clock</source>
        <translation>数字时钟</translation>
    </message>
</context>
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add Digital Clock</source>
        <translation>添加数字时钟</translation>
    </message>
    <message>
        <source>Digital Clock</source>
        <translation>数字时钟</translation>
    </message>
    <message>
        <source>digitalClock</source>
        <translation>数字时钟</translation>
    </message>
</context>
<context>
    <name>HDigitalClockItemWidgetPlugin</name>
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
