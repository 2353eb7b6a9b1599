<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HLanguageHelper</name>
    <message>
        <source>digital clock</source>
        <translation>数字时钟</translation>
    </message>
    <message>
        <source>analog clock</source>
        <translation>模拟时钟</translation>
    </message>
    <message>
        <source>weather</source>
        <translation>天气</translation>
    </message>
    <message>
        <source>count</source>
        <translation>正计时</translation>
    </message>
    <message>
        <source>countdown</source>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>composite resource</source>
        <translation>播放列表</translation>
    </message>
</context>
<context>
    <name>HStringHelper</name>
    <message>
        <source>Monday</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>周一</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>周二</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>周三</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>周四</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>周五</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>周六</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>周日</translation>
    </message>
</context>
<context>
    <name>HFileWriter</name>
    <message>
        <source>the write did not complete</source>
        <translation>写入未能完成</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>No such file or directory</source>
        <translation>没有那个文件或目录</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>权限不够</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>只读文件系统</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>设备上没有空间</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>输入/输出错误</translation>
    </message>
</context>
<context>
    <name>HConversionFailure</name>
    <message>
        <source>the file is missing</source>
        <translation>文件缺失</translation>
    </message>
    <message>
        <source>the resource id &quot;%1&quot; is no resource id</source>
        <translation>资源标识“%1”无效</translation>
    </message>
    <message>
        <source>no page size</source>
        <translation>没有页面尺寸</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>无法启动 %1：%2</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 ms</source>
        <translation>%1 未在 %2 毫秒内完成</translation>
    </message>
    <message>
        <source>%1 left no PDF (exit code %2): %3</source>
        <translation>%1 未生成 PDF（退出代码 %2）：%3</translation>
    </message>
    <message>
        <source>the PDF cannot be read</source>
        <translation>无法读取该 PDF</translation>
    </message>
    <message>
        <source>the PDF is protected by a password</source>
        <translation>该 PDF 受密码保护</translation>
    </message>
    <message>
        <source>page %1 could not be written to %2</source>
        <translation>第 %1 页无法写入 %2</translation>
    </message>
    <message>
        <source>the conversion was stopped</source>
        <translation>转换已停止</translation>
    </message>
</context>
</TS>
