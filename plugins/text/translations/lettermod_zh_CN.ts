<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add Text Subtitles</source>
        <translation>添加文本字幕</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
</context>
<context>
    <name>HEditTextDialog</name>
    <message>
        <source> Pixel, </source>
        <translation> 像素，</translation>
    </message>
    <message>
        <source> Pixel, height is </source>
        <translation> 像素，高度为 </translation>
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
        <source>Align Center</source>
        <translation>居中对齐</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>右对齐</translation>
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
        <source>Content Align Bottom</source>
        <translation>内容底端对齐</translation>
    </message>
    <message>
        <source>Content Align Middle</source>
        <translation>内容垂直居中</translation>
    </message>
    <message>
        <source>Content Align Top</source>
        <translation>内容顶端对齐</translation>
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
        <source>Height has exceeded the maximum limit of 16384.</source>
        <translation>高度已超过最大限制 16384。</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>停留：</translation>
    </message>
    <message>
        <source>If the width or height is too large,It is recommended to reduce the font size or press Enter to switch multiple lines.</source>
        <translation>宽度或高度过大时，建议减小字号或按回车键换行。</translation>
    </message>
    <message>
        <source>Immediate Show</source>
        <translation>立即显示</translation>
    </message>
    <message>
        <source>Italics</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Large Text</source>
        <translation>大文本</translation>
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
        <source>Please input the name</source>
        <translation>请输入名称</translation>
    </message>
    <message>
        <source>Press enter key to switch multiple lines.</source>
        <translation>按回车键可换行。</translation>
    </message>
    <message>
        <source>Recommended width or height should not exceed 8100 pixels,</source>
        <translation>建议宽度或高度不超过 8100 像素，</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Set BackGround Color</source>
        <translation>设置背景颜色</translation>
    </message>
    <message>
        <source>Set Text Color</source>
        <translation>设置文字颜色</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Text Setting</source>
        <translation>文本设置</translation>
    </message>
    <message>
        <source>The Name can not be empty.</source>
        <translation>名称不能为空。</translation>
    </message>
    <message>
        <source>The Name can not contain these illegal characters </source>
        <translation>名称不能包含以下非法字符 </translation>
    </message>
    <message>
        <source>The Name cannot exceed the maximum length of 45.</source>
        <translation>名称长度不能超过45个字符。</translation>
    </message>
    <message>
        <source>The text picture could not be saved: </source>
        <translation>文本图片无法保存：</translation>
    </message>
    <message>
        <source>Too large to save: make the text smaller or break its lines.</source>
        <translation>文字过大，无法保存：请缩小文字或将其分行。</translation>
    </message>
    <message>
        <source>There is no picture of the text.</source>
        <translation>没有文本的图片。</translation>
    </message>
    <message>
        <source>Tips: Current text area width is </source>
        <translation>提示：当前文本区域宽度为 </translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Width and height have exceeded the maximum limit of 16384.</source>
        <translation>宽度和高度已超过最大限制 16384。</translation>
    </message>
    <message>
        <source>Width has exceeded the maximum limit of 16384.</source>
        <translation>宽度已超过最大限制 16384。</translation>
    </message>
    <message>
        <source>anti-aliasing</source>
        <translation>抗锯齿</translation>
    </message>
    <message>
        <source>effect:</source>
        <translation>特效：</translation>
    </message>
</context>
</TS>
