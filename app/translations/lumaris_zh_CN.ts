<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HAboutDialog</name>
    <message>
        <source>Copyright</source>
        <translation>版权所有</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>About Lumaris</source>
        <translation>关于 Lumaris</translation>
    </message>
</context>
<context>
    <name>HAddListItemWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Click to Save Plan As</source>
        <translation>点击将方案另存为</translation>
    </message>
    <message>
        <source>Click to Add Resource</source>
        <translation>点击添加资源</translation>
    </message>
</context>
<context>
    <name>HComputerRunningState</name>
    <message>
        <source>Memory:</source>
        <translation>内存:</translation>
    </message>
    <message>
        <source>Video Memory:0%</source>
        <translation>显存:0%</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>HardDisk:</source>
        <translation>硬盘:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本:</translation>
    </message>
</context>
<context>
    <name>HDownloadSoftwareDialog</name>
    <message>
        <source>Comfirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>SoftwareUpdate</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>Detecting...</source>
        <translation>正在检测...</translation>
    </message>
    <message>
        <source>Detecting Version Fail, Please Check Network !!!</source>
        <translation>检测版本失败，请检查网络！</translation>
    </message>
    <message>
        <source>Link Timeout, Please Check Network !!!</source>
        <translation>连接超时，请检查网络！</translation>
    </message>
    <message>
        <source>Download Fail, Please Check Network !!!</source>
        <translation>下载失败，请检查网络！</translation>
    </message>
    <message>
        <source>The Software Is Up To Date !!!</source>
        <translation>软件已是最新版本！</translation>
    </message>
    <message>
        <source>The software has been downloaded, click confirmation key to exit the software and enter the installation program.</source>
        <translation>软件已下载，点击确定退出软件并进入安装程序。</translation>
    </message>
    <message>
        <source>Click confirmation key to download the latest software package.</source>
        <translation>点击确定下载最新的软件包。</translation>
    </message>
    <message>
        <source>Downloading the latest software package...</source>
        <translation>正在下载最新的软件包...</translation>
    </message>
    <message>
        <source>The software has been updated, click confirmation key to exit the software and enter the installation program.</source>
        <translation>软件已更新，点击确定退出软件并进入安装程序。</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>A data error has occurred in the latest software package that was just downloaded.</source>
        <translation>刚下载的最新软件包数据有误。</translation>
    </message>
    <message>
        <source>Please waiting, Downloading....</source>
        <translation>请稍候，正在下载....</translation>
    </message>
    <message>
        <source>Please waiting, Entering the installation.</source>
        <translation>请稍候，正在进入安装。</translation>
    </message>
    <message>
        <source>The software package does not exist !!!</source>
        <translation>软件包不存在！</translation>
    </message>
    <message>
        <source>No update service is set up, so no newer version can be looked for.</source>
        <translation>未设置更新服务，因此无法查找新版本。</translation>
    </message>
    <message>
        <source>The address of the update service is refused: only HTTPS can be used.</source>
        <translation>更新服务的地址被拒绝：只能使用 HTTPS。</translation>
    </message>
    <message>
        <source>The update service gave an answer that cannot be used.</source>
        <translation>更新服务返回的应答无法使用。</translation>
    </message>
</context>
<context>
    <name>HEditPlanTimingItemDialog</name>
    <message>
        <source>Instruction name:</source>
        <translation>指令名称：</translation>
    </message>
    <message>
        <source>Plan name:</source>
        <translation>方案名称：</translation>
    </message>
    <message>
        <source>Execution time:</source>
        <translation>执行时间：</translation>
    </message>
    <message>
        <source>Date Set</source>
        <translation>日期设置</translation>
    </message>
    <message>
        <source>Unlimited date</source>
        <translation>不限日期</translation>
    </message>
    <message>
        <source>Specified date</source>
        <translation>指定日期</translation>
    </message>
    <message>
        <source>Start date:</source>
        <translation>开始日期：</translation>
    </message>
    <message>
        <source>End date:</source>
        <translation>结束日期：</translation>
    </message>
    <message>
        <source>Week Set</source>
        <translation>星期设置</translation>
    </message>
    <message>
        <source>Unlimited week</source>
        <translation>不限星期</translation>
    </message>
    <message>
        <source>Specified week</source>
        <translation>指定星期</translation>
    </message>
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
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Timing Setting</source>
        <translation>定时设置</translation>
    </message>
    <message>
        <source>Play plan</source>
        <translation>播放方案</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The end date cannot be less than the start date</source>
        <translation>结束日期不能早于开始日期</translation>
    </message>
</context>
<context>
    <name>HEditPlanTimingListDialog</name>
    <message>
        <source>Instruction name</source>
        <translation>指令名称</translation>
    </message>
    <message>
        <source>Plan name</source>
        <translation>方案名称</translation>
    </message>
    <message>
        <source>Execution time</source>
        <translation>执行时间</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>星期</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Enable all</source>
        <translation>全部启用</translation>
    </message>
    <message>
        <source>Disable all</source>
        <translation>全部禁用</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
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
        <source>Plan Timing Switch Setting</source>
        <translation>方案定时切换设置</translation>
    </message>
    <message>
        <source>enable</source>
        <translation>启用</translation>
    </message>
</context>
<context>
    <name>HFeedbackDialog</name>
    <message>
        <source>Please write down your questions and click send feedback to us:</source>
        <translation>请写下您的问题，点击发送反馈给我们：</translation>
    </message>
    <message>
        <source>(word limit 400)</source>
        <translation>（限 400 字）</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Problem Feedback</source>
        <translation>问题反馈</translation>
    </message>
</context>
<context>
    <name>HImageOptimization</name>
    <message>
        <source>Resolution:</source>
        <translation>分辨率：</translation>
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
        <source>Image Optimization</source>
        <translation>图片优化</translation>
    </message>
</context>
<context>
    <name>HInputPlanNameDialog</name>
    <message>
        <source>Plan Name:</source>
        <translation>方案名称：</translation>
    </message>
    <message>
        <source>New Plan</source>
        <translation>新方案</translation>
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
        <source>Input Plan Name</source>
        <translation>输入方案名称</translation>
    </message>
    <message>
        <source>The plan name already exists</source>
        <translation>方案名称已存在</translation>
    </message>
    <message>
        <source>The Plan Name can not contain these illegal characters </source>
        <translation>方案名称不能包含以下非法字符 </translation>
    </message>
    <message>
        <source>The Plan Name cannot exceed the maximum length of 45.</source>
        <translation>方案名称长度不能超过 45。</translation>
    </message>
    <message>
        <source>The Plan Name can not be empty</source>
        <translation>方案名称不能为空</translation>
    </message>
</context>
<context>
    <name>HInputProjectInfoDialog</name>
    <message>
        <source>Project Name:</source>
        <translation>工程名称：</translation>
    </message>
    <message>
        <source>Save Path:</source>
        <translation>保存路径：</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>选择文件夹</translation>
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
        <source>Input Project Info</source>
        <translation>输入工程信息</translation>
    </message>
    <message>
        <source>The Save Path can not be empty</source>
        <translation>保存路径不能为空</translation>
    </message>
    <message>
        <source>The Project file already exists:</source>
        <translation>工程文件已存在：</translation>
    </message>
    <message>
        <source>New Project-</source>
        <translation>新建工程-</translation>
    </message>
    <message>
        <source>The Save Path not found</source>
        <translation>找不到保存路径</translation>
    </message>
    <message>
        <source>Please select a valid folder path</source>
        <translation>请选择有效的文件夹路径</translation>
    </message>
    <message>
        <source>The Project Name can not contain these illegal characters </source>
        <translation>工程名称不能包含以下非法字符 </translation>
    </message>
    <message>
        <source>The Project Name cannot exceed the maximum length of 45.</source>
        <translation>工程名称长度不能超过 45。</translation>
    </message>
    <message>
        <source>The Project Name can not be empty</source>
        <translation>工程名称不能为空</translation>
    </message>
</context>
<context>
    <name>HInputResNameDialog</name>
    <message>
        <source>Resource Name:</source>
        <translation>资源名称：</translation>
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
        <source>Input Resource Name</source>
        <translation>输入资源名称</translation>
    </message>
    <message>
        <source>The Resource Name can not contain these illegal characters </source>
        <translation>资源名称不能包含以下非法字符 </translation>
    </message>
    <message>
        <source>The Resource Name cannot exceed the maximum length of 45.</source>
        <translation>资源名称长度不能超过 45。</translation>
    </message>
    <message>
        <source>The Resource Name can not be empty</source>
        <translation>资源名称不能为空</translation>
    </message>
</context>
<context>
    <name>HPDFReminderDialog</name>
    <message>
        <source>Failed to open the file to see if the PDF viewer is installed</source>
        <translation>打开文件失败，请检查是否安装了 PDF 阅读器</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>InstallationReminder</source>
        <translation>安装提醒</translation>
    </message>
</context>
<context>
    <name>HPlanItemWidget</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
</context>
<context>
    <name>HPlanLogDialog</name>
    <message>
        <source>Log Path：</source>
        <translation>日志路径：</translation>
    </message>
    <message>
        <source>Log Check</source>
        <translation>日志查看</translation>
    </message>
    <message>
        <source>All Day</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>to</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>关键字</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>Stop Time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Log Statistics</source>
        <translation>日志统计</translation>
    </message>
    <message>
        <source>Date Range:</source>
        <translation>日期范围：</translation>
    </message>
    <message>
        <source>To</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Keyword search:</source>
        <translation>关键字搜索：</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>Play Times</source>
        <translation>播放次数</translation>
    </message>
    <message>
        <source>Plan Log</source>
        <translation>方案日志</translation>
    </message>
    <message>
        <source>no record</source>
        <translation>无记录</translation>
    </message>
    <message>
        <source>Failed to load</source>
        <translation>加载失败</translation>
    </message>
</context>
<context>
    <name>HProjectItemIconModeWidget</name>
    <message>
        <source>Open project file location</source>
        <translation>打开工程文件所在位置</translation>
    </message>
</context>
<context>
    <name>HShowResInfoDialog</name>
    <message>
        <source>Media Info</source>
        <translation>媒体信息</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>时长：</translation>
    </message>
    <message>
        <source>File Size:</source>
        <translation>文件大小：</translation>
    </message>
    <message>
        <source>File Location:</source>
        <translation>文件位置：</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>编码：</translation>
    </message>
</context>
<context>
    <name>HToolTip</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
</context>
<context>
    <name>LogFilesNotice</name>
    <message>
        <source>The log files cannot be written:
%1
The program goes on; the lines are kept and written into the files as soon as they can be opened.</source>
        <translation>无法写入日志文件：
%1
程序继续运行；日志内容会被保留，一旦文件可以打开就立即写入。</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>Lumo::HLoading</name>
    <message>
        <source>Loading</source>
        <translation>加载中</translation>
    </message>
</context>
<context>
    <name>Lumo::HResourceDuplicate</name>
    <message>
        <source>copy</source>
        <translation>副本</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Update plan data to list</source>
        <translation>更新方案数据到列表</translation>
    </message>
    <message>
        <source>Update Resource data to list</source>
        <translation>更新资源数据到列表</translation>
    </message>
    <message>
        <source>Lumaris</source>
        <translation>Lumaris</translation>
    </message>
    <message>
        <source>Recommended to use win7 and above system.</source>
        <translation>建议使用 win7 及以上系统。</translation>
    </message>
    <message>
        <source>Recommended memory is greater than 4G.</source>
        <translation>建议内存大于 4G。</translation>
    </message>
    <message>
        <source>Recommended for 64-bit systems.</source>
        <translation>建议使用 64 位系统。</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Engineering information has changed, Whether or not to save ?</source>
        <translation>工程信息已更改，是否保存？</translation>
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
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Local Resource</source>
        <translation>本地资源</translation>
    </message>
    <message>
        <source>Input Resource</source>
        <translation>输入资源</translation>
    </message>
    <message>
        <source>Composite Resources</source>
        <translation>组合资源</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>画布</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>资源</translation>
    </message>
    <message>
        <source>search file name</source>
        <translation>搜索文件名</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Attribute Setting</source>
        <translation>属性设置</translation>
    </message>
    <message>
        <source>Play List</source>
        <translation>播放列表</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>方案</translation>
    </message>
    <message>
        <source>Repeat all</source>
        <translation>全部循环</translation>
    </message>
    <message>
        <source>Repeat once</source>
        <translation>单次播放</translation>
    </message>
    <message>
        <source>Shuffle play</source>
        <translation>随机播放</translation>
    </message>
    <message>
        <source>Insert New Folder</source>
        <translation>插入新文件夹</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Recently Opened</source>
        <translation>最近打开</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>天气</translation>
    </message>
    <message>
        <source>Analog Clock</source>
        <translation>模拟时钟</translation>
    </message>
    <message>
        <source>Digital Clock</source>
        <translation>数字时钟</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>计时器</translation>
    </message>
    <message>
        <source>Desktop Capture</source>
        <translation>桌面截取</translation>
    </message>
    <message>
        <source>File(&amp;F)</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>新建工程</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>打开工程</translation>
    </message>
    <message>
        <source>Save Project  Ctrl+S</source>
        <translation>保存工程  Ctrl+S</translation>
    </message>
    <message>
        <source>Project Save As</source>
        <translation>工程另存为</translation>
    </message>
    <message>
        <source>Close Project</source>
        <translation>关闭工程</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>资源</translation>
    </message>
    <message>
        <source>Add Local File</source>
        <translation>添加本地文件</translation>
    </message>
    <message>
        <source>Add Input Resource</source>
        <translation>添加输入资源</translation>
    </message>
    <message>
        <source>Add website</source>
        <translation>添加网页</translation>
    </message>
    <message>
        <source>Add network media</source>
        <translation>添加网络媒体</translation>
    </message>
    <message>
        <source>Add collecting device</source>
        <translation>添加采集设备</translation>
    </message>
    <message>
        <source>Add composite resources</source>
        <translation>添加组合资源</translation>
    </message>
    <message>
        <source>Add Tool</source>
        <translation>添加工具</translation>
    </message>
    <message>
        <source>Add New Folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>Import Folder</source>
        <translation>导入文件夹</translation>
    </message>
    <message>
        <source>Canvas(C)</source>
        <translation>画布(C)</translation>
    </message>
    <message>
        <source>Zoom Scale</source>
        <translation>缩放比例</translation>
    </message>
    <message>
        <source>Back to the origin</source>
        <translation>回到原点</translation>
    </message>
    <message>
        <source>Show Screen Name</source>
        <translation>显示屏幕名称</translation>
    </message>
    <message>
        <source>Add New Plan</source>
        <translation>新建方案</translation>
    </message>
    <message>
        <source>Plan Timing Switch Setting</source>
        <translation>方案定时切换设置</translation>
    </message>
    <message>
        <source>Plan Log</source>
        <translation>方案日志</translation>
    </message>
    <message>
        <source>Setting(&amp;S)</source>
        <translation>设置(&amp;S)</translation>
    </message>
    <message>
        <source>System Settings</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>Screen Mode</source>
        <translation>屏幕模式</translation>
    </message>
    <message>
        <source>Clone Mode</source>
        <translation>复制模式</translation>
    </message>
    <message>
        <source>Extend Mode</source>
        <translation>扩展模式</translation>
    </message>
    <message>
        <source>Language(&amp;L)</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>Help(&amp;H)</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Software Version Update</source>
        <translation>软件版本更新</translation>
    </message>
    <message>
        <source>Problem Feedback</source>
        <translation>问题反馈</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Screen Management</source>
        <translation>屏幕管理</translation>
    </message>
    <message>
        <source>Open Display</source>
        <translation>打开显示</translation>
    </message>
    <message>
        <source>Close Display</source>
        <translation>关闭显示</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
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
        <source>The file does not exist!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>Picture mode</source>
        <translation>图片模式</translation>
    </message>
    <message>
        <source>List mode</source>
        <translation>列表模式</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>缩略图</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Modify Time</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Clear Recent Open Record</source>
        <translation>清除最近打开记录</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Supports up to 20 plans</source>
        <translation>最多支持20个方案</translation>
    </message>
    <message>
        <source>Sure to delete the plan "%1"?</source>
        <translation>确定要删除方案“%1”吗？</translation>
    </message>
    <message>
        <source>Sure to delete the plan "%1"? Its %2 timed switch items are deleted with it.</source>
        <translation>确定要删除方案“%1”吗？它的%2个定时切换项将一并删除。</translation>
    </message>
    <message>
        <source>example plan</source>
        <translation>示例方案</translation>
    </message>
    <message>
        <source>This operation will delete the local project file,are you sure?</source>
        <translation>此操作将删除本地工程文件，确定吗？</translation>
    </message>
    <message>
        <source>The project file could not be deleted!</source>
        <translation>工程文件无法删除！</translation>
    </message>
    <message>
        <source>Select Files</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Media Files</source>
        <translation>媒体文件</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Are you sure to delete it?</source>
        <translation>确定要删除吗？</translation>
    </message>
    <message>
        <source>Resource is referenced(%1),can not be deleted.Please remove it from the plan and save the plan</source>
        <translation>资源被引用（%1），无法删除。请先从方案中移除并保存方案</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Image Optimization</source>
        <translation>图片优化</translation>
    </message>
    <message>
        <source>Cancel Optimization</source>
        <translation>取消优化</translation>
    </message>
    <message>
        <source>Attribution</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Improper Image Resolution.</source>
        <translation>图片分辨率不合适。</translation>
    </message>
    <message>
        <source>Image optimization failed.</source>
        <translation>图片优化失败。</translation>
    </message>
    <message>
        <source>The changes of these plans exist only in memory, and No drops them:
%1</source>
        <translation>以下方案的更改仅保存在内存中，选择“否”将丢弃这些更改：
%1</translation>
    </message>
    <message>
        <source>These files were not added:</source>
        <translation>以下文件未被添加：</translation>
    </message>
    <message>
        <source>no resource could be made of it</source>
        <translation>无法为其创建资源</translation>
    </message>
    <message>
        <source>This document could not be converted into pages:</source>
        <translation>以下文档无法转换为页面：</translation>
    </message>
</context>
<context>
    <name>PlanFileReading</name>
    <message>
        <source>the plan has no file</source>
        <translation>该方案没有文件</translation>
    </message>
    <message>
        <source>the file holds no plan</source>
        <translation>该文件中没有方案</translation>
    </message>
</context>
<context>
    <name>ProjectsAndPlans</name>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Lumaris</source>
        <translation>Lumaris</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Project File</source>
        <translation>工程文件</translation>
    </message>
    <message>
        <source>The project file does not exist!</source>
        <translation>工程文件不存在！</translation>
    </message>
    <message>
        <source>Failed to read project file!</source>
        <translation>读取工程文件失败！</translation>
    </message>
    <message>
        <source>Missing or invalid project infomation!</source>
        <translation>工程信息缺失或无效！</translation>
    </message>
    <message>
        <source>Missing or invalid plan infomation!</source>
        <translation>方案信息缺失或无效！</translation>
    </message>
    <message>
        <source>The project file does not exist. Determine whether to delete the project file?</source>
        <translation>工程文件不存在，是否删除该工程记录？</translation>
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
        <source>Project has been saved</source>
        <translation>工程已保存</translation>
    </message>
    <message>
        <source>The project has not been saved!</source>
        <translation>工程尚未保存！</translation>
    </message>
    <message>
        <source>The copy has been saved as %1, but the project could not be saved as %2.</source>
        <translation>副本已保存为 %1，但工程未能保存为 %2。</translation>
    </message>
    <message>
        <source>The copy %1 is incomplete. These files could not be written:</source>
        <translation>副本 %1 不完整。以下文件未能写入：</translation>
    </message>
    <message>
        <source>The plan "%1" could not be read, so it shows no areas:
%2
The file is kept as it is; a save of this plan first keeps it beside under its name ending in ".unreadable".</source>
        <translation>方案“%1”无法读取，因此不显示任何区域：
%2
该文件保持原样；保存此方案时会先将它保留在旁边，名称以“.unreadable”结尾。</translation>
    </message>
    <message>
        <source>These resources of the plan "%1" are missing or could not be read:
%2
Keep their areas in the plan as they were until the resources can be read again, or remove them from the plan?</source>
        <translation>方案“%1”的以下资源缺失或无法读取：
%2
将它们的区域按原样保留在方案中，直到资源可以再次读取，还是将它们从方案中移除？</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Project Save As</source>
        <translation>工程另存为</translation>
    </message>
    <message>
        <source>The plan "%1" could not be saved to
%2
(%3).
Its changes are kept and saved as soon as the file can be written; the plan switch went ahead.</source>
        <translation>方案“%1”无法保存到
%2
（%3）。
它的更改已保留，待该文件可写入时即保存；方案切换已照常进行。</translation>
    </message>
    <message>
        <source>The files of these plans are missing, so they show no areas. They were looked for at:
%1
A save does not make them anew. An edit of one of these plans is saved in this computer's program folder while the plan's folder is missing or the show's project file is not in its folder (a share or drive gone away, even where its empty folder stays), leaving the plan's file as it is: once the file can be read again, you choose which of the two the plan keeps. Where both are in place, the edit is saved as the plan's file.</source>
        <translation>这些方案的文件缺失，因此不显示任何区域。查找位置：
%1
保存不会重新创建这些文件。方案的文件夹缺失或工程文件不在其文件夹中时（共享或驱动器已断开，即使其空文件夹仍在），对其中某个方案的编辑将保存到本机的程序文件夹中，方案的文件保持原样：文件能够再次读取时，由您选择方案保留二者中的哪一个。二者都在时，编辑将保存为该方案的文件。</translation>
    </message>
    <message>
        <source>The file of the plan "%1" cannot be read any more:
%2
So nothing was changed: the plan shows its edit, kept in this computer's program folder:
%3
You are asked again once the file can be read.</source>
        <translation>方案“%1”的文件又无法读取了：
%2
因此未作任何更改：方案显示其编辑，该编辑保存在本机的程序文件夹中：
%3
文件能够读取时将再次询问您。</translation>
    </message>
    <message>
        <source>The file of the plan "%1" can be read again:
%2
While it could not be read, the plan was edited; the edit was saved in this computer's program folder:
%3
Keep the plan's file as it is, or replace it with the edit?</source>
        <translation>方案“%1”的文件又可以读取了：
%2
在无法读取期间，该方案被编辑过；编辑已保存到本机的程序文件夹中：
%3
保留方案的文件不变，还是用编辑替换它？</translation>
    </message>
    <message>
        <source>Keep the file</source>
        <translation>保留文件</translation>
    </message>
    <message>
        <source>Replace it with the edit</source>
        <translation>用编辑替换</translation>
    </message>
    <message>
        <source>The plan "%1" could not be written to:
%2
Its edit stays where it is and the plan shows it:
%3</source>
        <translation>方案“%1”无法写入：
%2
其编辑保留在原处，方案显示该编辑：
%3</translation>
    </message>
    <message>
        <source>The plan "%1" has not been saved. It could not be written to:
%2</source>
        <translation>方案“%1”尚未保存。无法写入：
%2</translation>
    </message>
    <message>
        <source>Its unreadable file could not be put back and is kept as:
%1</source>
        <translation>其无法读取的文件未能放回，保留为：
%1</translation>
    </message>
    <message>
        <source>The project file could not be written:
%1 (%2)</source>
        <translation>无法写入项目文件：
%1（%2）</translation>
    </message>
    <message>
        <source>The plan "%1" could not be written:
%2</source>
        <translation>无法写入方案“%1”：
%2</translation>
    </message>
    <message>
        <source>The changes of these plans are kept and written as soon as their files can be written.</source>
        <translation>这些方案的更改已保留，待其文件可写入时即写入。</translation>
    </message>
    <message>
        <source>The timed switch to the plan "%1" could not read its file:
%2 (%3)
%4The switch is tried again every minute until it is carried out or the next timed switch is due.</source>
        <translation>定时切换到方案“%1”时无法读取其文件：
%2（%3）
%4此切换每分钟重试一次，直到切换成功或下一个定时切换到期。</translation>
    </message>
    <message>
        <source>The plan "%1" plays on. </source>
        <translation>方案“%1”继续播放。</translation>
    </message>
    <message>
        <source>The plan "%1" has not been saved.</source>
        <translation>方案“%1”尚未保存。</translation>
    </message>
    <message>
        <source>The folder of the plan "%1" has been missing since the project was opened:
%2
Its changes were saved in this computer's program folder instead:
%3</source>
        <translation>自项目打开以来，方案“%1”所在的文件夹一直缺失：
%2
它的更改已改为保存在本机的程序文件夹中：
%3</translation>
    </message>
    <message>
        <source>an area's edit is open and the canvas still shows the plan before</source>
        <translation>某个区域的编辑窗口仍然打开，画布仍显示之前的方案</translation>
    </message>
    <message>
        <source>the project file %1 is no longer in this folder</source>
        <translation>项目文件 %1 已不在此文件夹中</translation>
    </message>
</context>
<context>
    <name>QTabBar</name>
    <message>
        <source>Scroll Right</source>
        <translation>向右滚动</translation>
    </message>
    <message>
        <source>Scroll Left</source>
        <translation>向左滚动</translation>
    </message>
</context>
<context>
    <name>SysConfigDialog</name>
    <message>
        <source>System Settings</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>Decoding Settings</source>
        <translation>解码设置</translation>
    </message>
    <message>
        <source>Powered Up</source>
        <translation>开机启动</translation>
    </message>
    <message>
        <source>Automatically Open Project When App Run</source>
        <translation>软件启动时自动打开工程</translation>
    </message>
    <message>
        <source>Mute When Black Screen</source>
        <translation>黑屏时静音</translation>
    </message>
    <message>
        <source>Uneditable When Black Screen</source>
        <translation>黑屏时不可编辑</translation>
    </message>
    <message>
        <source>Fading</source>
        <translation>淡入淡出</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Inherit area attribute</source>
        <translation>继承区域属性</translation>
    </message>
    <message>
        <source>Auto-update software</source>
        <translation>自动更新软件</translation>
    </message>
    <message>
        <source>Maximum Number of Screens：</source>
        <translation>最大屏幕数：</translation>
    </message>
    <message>
        <source>Guide to Engineering editor</source>
        <translation>工程编辑器引导</translation>
    </message>
    <message>
        <source>Prompt for deletion</source>
        <translation>删除时提示</translation>
    </message>
    <message>
        <source>Do not synchronize while editing</source>
        <translation>编辑时不同步</translation>
    </message>
    <message>
        <source>Enabled main windows</source>
        <translation>启用主窗口</translation>
    </message>
    <message>
        <source>Enabled split screen</source>
        <translation>启用分屏</translation>
    </message>
    <message>
        <source>UI Style:</source>
        <translation>界面风格：</translation>
    </message>
    <message>
        <source>Enable Hardware Decoding</source>
        <translation>启用硬件解码</translation>
    </message>
    <message>
        <source>AntiAliasing</source>
        <translation>抗锯齿</translation>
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
    <name>ResourceImport</name>
    <message>
        <source>Adding resources</source>
        <translation>正在添加资源</translation>
    </message>
    <message>
        <source>Importing files: %1 of %2</source>
        <translation>正在导入文件：%1 / %2</translation>
    </message>
</context>
<context>
    <name>UnsavedPlans</name>
    <message>
        <source>the file there holds no plan and cannot be kept beside</source>
        <translation>该位置的文件不是方案，且无法保留在旁边</translation>
    </message>
    <message>
        <source>; the unreadable file that was there is kept as %1</source>
        <translation>；原先在该位置的无法读取的文件保留为 %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>ReadableMediaFile</name>
    <message>
        <source>the file is empty</source>
        <translation>文件为空</translation>
    </message>
    <message>
        <source>no picture can be read from it (%1)</source>
        <translation>无法从中读取图片（%1）</translation>
    </message>
    <message>
        <source>it holds sound only, and the program shows no sound alone</source>
        <translation>仅包含声音，本程序不能单独播放声音</translation>
    </message>
    <message>
        <source>the program shows no files of this kind</source>
        <translation>本程序不显示此类文件</translation>
    </message>
    <message>
        <source>it holds no pictures</source>
        <translation>其中没有画面</translation>
    </message>
    <message>
        <source>the player cannot open it (%1)</source>
        <translation>播放器无法打开它（%1）</translation>
    </message>
</context>
</TS>
