<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HEditCountDialog</name>
    <message>
        <source>Since **</source>
        <translation>**已经过去</translation>
    </message>
    <message>
        <source>Until **</source>
        <translation>距离**还有</translation>
    </message>
    <message>
        <source>Until **</source>
        <comment>after a direction switch</comment>
        <translation>距离**</translation>
    </message>
    <message>
        <source>888day08:08:08</source>
        <translation>888天08:08:08</translation>
    </message>
    <message>
        <source>888day08hour08minite08second</source>
        <translation>888天08时08分08秒</translation>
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
        <source>Comfirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>Count/Countdown</source>
        <translation>计时/倒计时</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>天</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Display Format:</source>
        <translation>显示格式：</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>时</translation>
    </message>
    <message>
        <source>Italics</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Minite</source>
        <translation>分</translation>
    </message>
    <message>
        <source>MultiLine</source>
        <translation>多行</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Prompt :</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Reference Time:</source>
        <translation>参考时间：</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>秒</translation>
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
        <source>day</source>
        <translation>天</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>时</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
</context>
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add count/countdown</source>
        <translation>添加计时/倒计时</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计时</translation>
    </message>
    <message>
        <source>count</source>
        <translation>计时</translation>
    </message>
</context>
<context>
    <name>HCountItemWidgetPlugin</name>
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
