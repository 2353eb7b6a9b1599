<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add website</source>
        <translation>添加网页</translation>
    </message>
    <message>
        <source>website</source>
        <translation>网页</translation>
    </message>
</context>
<context>
    <name>Lumo::HWebsiteEmbedDialog</name>
    <message>
        <source>Website</source>
        <translation>网页</translation>
    </message>
    <message>
        <source>The web page could not be opened.</source>
        <translation>无法打开网页。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>HCefTitleBar</name>
    <message>
        <source> Add Website</source>
        <translation> 添加网页</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
