<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add playing list</source>
        <translation>添加播放列表</translation>
    </message>
    <message>
        <source>PlayingList</source>
        <translation>播放列表</translation>
    </message>
    <message>
        <source>PlayingList File</source>
        <translation>播放列表文件</translation>
    </message>
    <message>
        <source>CompositeResources</source>
        <translation>组合资源</translation>
    </message>
</context>
<context>
    <name>HPlayingListEditDialog</name>
    <message>
        <source>Add Composite Resources</source>
        <translation>添加组合资源</translation>
    </message>
    <message>
        <source>These documents have no pages to show: they cannot be read, or are not converted yet. The playlist passes them over until they have pages:
%1</source>
        <translation>以下文档没有可显示的页面：无法读取，或尚未转换完成。播放列表会跳过它们，直到它们有了页面：
%1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Play List</source>
        <translation>播放列表</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>不透明度：</translation>
    </message>
    <message>
        <source>Keep Ratio</source>
        <translation>保持比例</translation>
    </message>
    <message>
        <source>By Duration</source>
        <translation>按时长</translation>
    </message>
    <message>
        <source>By Count</source>
        <translation>按次数</translation>
    </message>
    <message>
        <source>times</source>
        <translation>次</translation>
    </message>
    <message>
        <source>In effect:</source>
        <translation>进入效果：</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Fade In</source>
        <translation>淡入</translation>
    </message>
    <message>
        <source>time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>second</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Out effect:</source>
        <translation>退出效果：</translation>
    </message>
    <message>
        <source>Fade Out</source>
        <translation>淡出</translation>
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
        <source>Basic Properties</source>
        <translation>基本属性</translation>
    </message>
    <message>
        <source>Playback Properties</source>
        <translation>播放属性</translation>
    </message>
    <message>
        <source>Add files to playlist</source>
        <translation>添加文件到播放列表</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Delete the selected file</source>
        <translation>删除选中的文件</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>缩略图</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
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
        <source>The Name can not be empty.</source>
        <translation>名称不能为空。</translation>
    </message>
    <message>
        <source>Add at least one file to the playlist.</source>
        <translation>请至少向播放列表添加一个文件。</translation>
    </message>
</context>
<context>
    <name>HPlayingListResourceSelectorDialog</name>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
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
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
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
