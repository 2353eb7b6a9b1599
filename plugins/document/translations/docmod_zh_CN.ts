<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add PDF file</source>
        <translation>添加 PDF 文件</translation>
    </message>
    <message>
        <source>Add PPT file</source>
        <translation>添加 PPT 文件</translation>
    </message>
    <message>
        <source>Add excel file</source>
        <translation>添加 Excel 文件</translation>
    </message>
    <message>
        <source>Add word file</source>
        <translation>添加 Word 文件</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Excel file</source>
        <translation>Excel 文件</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>PDF 文件</translation>
    </message>
    <message>
        <source>PPT</source>
        <translation>PPT</translation>
    </message>
    <message>
        <source>PPT file</source>
        <translation>PPT 文件</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Word file</source>
        <translation>Word 文件</translation>
    </message>
</context>
<context>
    <name>HShowWpsInfoDialog</name>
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
        <source>Resolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Resource Name:</source>
        <translation>资源名称：</translation>
    </message>
    <message>
        <source>document Info</source>
        <translation>文档信息</translation>
    </message>
</context>
<context>
    <name>HWpsSettingDialog</name>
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
        <source>Document Resolution:</source>
        <translation>文档分辨率：</translation>
    </message>
    <message>
        <source>Document Setting</source>
        <translation>文档设置</translation>
    </message>
    <message>
        <source>Edit Document</source>
        <translation>编辑文档</translation>
    </message>
    <message>
        <source>Effect:</source>
        <translation>特效：</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>停留：</translation>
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
    <message>
        <source>Width</source>
        <translation>宽</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>No page of the document can be read.</source>
        <translation>文档的页面都无法读取。</translation>
    </message>
    <message>
        <source>The current file height %1 exceeds the maximum height %2.</source>
        <translation>当前文件高度 %1 超过最大高度 %2。</translation>
    </message>
    <message>
        <source>The current file width %1 exceeds the maximum width %2.</source>
        <translation>当前文件宽度 %1 超过最大宽度 %2。</translation>
    </message>
    <message>
        <source>The merged page cannot be written to %1.</source>
        <translation>合并后的页面无法写入 %1。</translation>
    </message>
</context>
</TS>
