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
        <source>Tips</source>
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
        <source>Screen Manage</source>
        <translation>屏幕管理</translation>
    </message>
    <message>
        <source>Display port</source>
        <translation>显示端口</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>Add Display</source>
        <translation>添加显示器</translation>
    </message>
    <message>
        <source>Add Screen</source>
        <translation>添加屏幕</translation>
    </message>
    <message>
        <source>Sorting Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Sorting Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Screen mapping</source>
        <translation>屏幕映射</translation>
    </message>
    <message>
        <source>Screen layout</source>
        <translation>屏幕布局</translation>
    </message>
    <message>
        <source>Screen Tip</source>
        <translation>屏幕提示</translation>
    </message>
    <message>
        <source>screen association</source>
        <translation>屏幕关联</translation>
    </message>
    <message>
        <source>full screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>show all</source>
        <translation>显示全部</translation>
    </message>
    <message>
        <source>Back To Origin</source>
        <translation>回到原点</translation>
    </message>
    <message>
        <source>magnify</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>shrink</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>show title</source>
        <translation>显示标题</translation>
    </message>
    <message>
        <source>Preview canvas</source>
        <translation>预览画布</translation>
    </message>
    <message>
        <source>sync data</source>
        <translation>同步数据</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Position： X</source>
        <translation>位置： X</translation>
    </message>
    <message>
        <source>Size： W</source>
        <translation>尺寸： W</translation>
    </message>
    <message>
        <source>Rotate:</source>
        <translation>旋转：</translation>
    </message>
    <message>
        <source>Fold</source>
        <translation>折叠</translation>
    </message>
    <message>
        <source>Unit height:</source>
        <translation>单元高度：</translation>
    </message>
    <message>
        <source>Unit width:</source>
        <translation>单元宽度：</translation>
    </message>
    <message>
        <source>Hide Name</source>
        <translation>隐藏名称</translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation>布局：</translation>
    </message>
    <message>
        <source>Dot by Dot</source>
        <translation>点对点</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Cancel the binding</source>
        <translation>取消绑定</translation>
    </message>
    <message>
        <source>null</source>
        <translation>无</translation>
    </message>
    <message>
        <source>no bind</source>
        <translation>未绑定</translation>
    </message>
    <message>
        <source>Bind</source>
        <translation>绑定</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Back to the origin</source>
        <translation>回到原点</translation>
    </message>
    <message>
        <source>Rotary Reset</source>
        <translation>旋转复位</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Local screen</source>
        <translation>本地屏幕</translation>
    </message>
    <message>
        <source>New Monitor</source>
        <translation>新显示器</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示器</translation>
    </message>
    <message>
        <source>The name cannot exceed the maximum length of 45 characters.</source>
        <translation>名称不能超过45个字符。</translation>
    </message>
    <message>
        <source>The name cannot be left blank.</source>
        <translation>名称不能为空。</translation>
    </message>
    <message>
        <source>The name cannot contain the following illegal characters.</source>
        <translation>名称不能包含以下非法字符。</translation>
    </message>
    <message>
        <source>The name already exists.</source>
        <translation>名称已存在。</translation>
    </message>
    <message>
        <source>The number of screens must not exceed the maximum limit.</source>
        <translation>屏幕数量不能超过最大限制。</translation>
    </message>
    <message>
        <source>The maximum number of display ports that can be created is 2. The limit for the number of display ports has been reached.</source>
        <translation>最多可创建2个显示端口，已达到显示端口数量上限。</translation>
    </message>
    <message>
        <source>The display port is already bound</source>
        <translation>该显示端口已被绑定</translation>
    </message>
    <message>
        <source>%1 (display missing)</source>
        <translation>%1（显示器未连接）</translation>
    </message>
    <message>
        <source>The layout has not been saved. The project file could not be written:
%1 (%2)
The layout stays in this window until OK or &quot;Application&quot; can save it.</source>
        <translation>布局尚未保存。无法写入工程文件：
%1（%2）
布局保留在此窗口中，直到“确定”或“应用”能够保存它。</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>无法读取该文件</translation>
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
    <message>
        <source>The dropped plan file could not be read:
%1
The canvas keeps the plan it shows.</source>
        <translation>拖入的方案文件无法读取：
%1
画布保留当前显示的方案。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>Lumo::StagecoreWindow</name>
    <message>
        <source>The display of these ports is not connected; they show nothing until it is back:</source>
        <translation>以下端口的显示器未连接，在其重新连接之前不显示任何内容：</translation>
    </message>
    <message>
        <source>The output on a display other than the main one covers every window there, so the program&apos;s windows on it were moved to the main display.</source>
        <translation>主显示器以外的显示器上的输出画面会遮住该显示器上的所有窗口，因此程序在其上的窗口已移到主显示器。</translation>
    </message>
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
<context>
    <name>HD3DDScreenManagement</name>
    <message>
        <source>Main Port</source>
        <translation>主端口</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
</context>
<context>
    <name>HDisplayPortHeadWidget</name>
    <message>
        <source>Monitor</source>
        <translation>显示端口</translation>
    </message>
</context>
<context>
    <name>HScreenHeadWidget</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
</context>
<context>
    <name>HDisplayPortItemWidget</name>
    <message>
        <source>Monitor Visible</source>
        <translation>显示端口可见</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>HScreenItemWidget</name>
    <message>
        <source>hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>HScreenAddDialog</name>
    <message>
        <source>Add display port</source>
        <translation>添加显示端口</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称:</translation>
    </message>
    <message>
        <source>Display port:</source>
        <translation>显示端口:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>尺寸:</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>W</source>
        <translation>宽</translation>
    </message>
    <message>
        <source>H</source>
        <translation>高</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>HScreenSplitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>1x1</source>
        <translation>1x1</translation>
    </message>
    <message>
        <source>1x2</source>
        <translation>1x2</translation>
    </message>
    <message>
        <source>1x3</source>
        <translation>1x3</translation>
    </message>
    <message>
        <source>2x2</source>
        <translation>2x2</translation>
    </message>
    <message>
        <source>2x1</source>
        <translation>2x1</translation>
    </message>
    <message>
        <source>3x1</source>
        <translation>3x1</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自定义</translation>
    </message>
</context>
<context>
    <name>HScreenSplitDialog</name>
    <message>
        <source>Create screen</source>
        <translation>创建屏幕</translation>
    </message>
    <message>
        <source>Resolution：</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Equal division</source>
        <translation>等分</translation>
    </message>
    <message>
        <source>Batch creation</source>
        <translation>批量创建</translation>
    </message>
    <message>
        <source>width：</source>
        <translation>宽：</translation>
    </message>
    <message>
        <source>height：</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>Number：</source>
        <translation>数量：</translation>
    </message>
    <message>
        <source>Line：</source>
        <translation>行：</translation>
    </message>
    <message>
        <source>Row：</source>
        <translation>列：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
