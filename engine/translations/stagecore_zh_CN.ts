<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HDeputyWindow</name>
    <message>
        <source>UnLock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
</context>
<context>
    <name>HMessageDialog</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>HScalButtonWin</name>
    <message>
        <source>Fit to Screen</source>
        <translation>适应屏幕</translation>
    </message>
    <message>
        <source>Show Entire View</source>
        <translation>显示全部</translation>
    </message>
    <message>
        <source>Back To Origin</source>
        <translation>回到原点</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Down</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Move Canvas</source>
        <translation>移动画布</translation>
    </message>
</context>
<context>
    <name>HScreenManageDialog</name>
    <message>
        <source>Screen Management</source>
        <translation>屏幕管理</translation>
    </message>
</context>
<context>
    <name>Lumo::HD3DManagement</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Are you sure to delete it?</source>
        <translation>确定要删除吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>Lumo::StagecoreWindow</name>
    <message>
        <source>Black screen</source>
        <translation>黑屏</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Unlock/Lock</source>
        <translation>解锁/锁定</translation>
    </message>
    <message>
        <source>Save Plan</source>
        <translation>保存方案</translation>
    </message>
    <message>
        <source>Plan Save As</source>
        <translation>方案另存为</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Play Previous Plan</source>
        <translation>播放上一个方案</translation>
    </message>
    <message>
        <source>Play Next Plan</source>
        <translation>播放下一个方案</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Paste Ctrl+V</source>
        <translation>粘贴 Ctrl+V</translation>
    </message>
    <message>
        <source>New Plan</source>
        <translation>新建方案</translation>
    </message>
    <message>
        <source>Back to the origin</source>
        <translation>回到原点</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Directx 11 initialization failed, please check that the graphics driver is installed properly.</source>
        <translation>Directx 11 初始化失败，请检查显卡驱动是否正确安装。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Are you sure to delete it?</source>
        <translation>确定要删除吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>It is locked,Please Operation it after unlocking</source>
        <translation>已锁定，请解锁后再操作</translation>
    </message>
</context>
</TS>
