<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenericPlugin</name>
    <message>
        <source>Add weather</source>
        <translation>添加天气</translation>
    </message>
    <message>
        <source>weather</source>
        <translation>天气</translation>
    </message>
</context>
<context>
    <name>HEditWeatherDialog</name>
    <message>
        <source>Air Quality</source>
        <translation>空气质量</translation>
    </message>
    <message>
        <source>Air Quality: </source>
        <translation>空气质量：</translation>
    </message>
    <message>
        <source>Beijing</source>
        <translation>北京</translation>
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
        <source>City:</source>
        <translation>城市：</translation>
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
        <source>Display:</source>
        <translation>显示：</translation>
    </message>
    <message>
        <source>Fixed text</source>
        <translation>固定文字</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>湿度</translation>
    </message>
    <message>
        <source>Humidity: </source>
        <translation>湿度：</translation>
    </message>
    <message>
        <source>Italics</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>MultiLine</source>
        <translation>多行</translation>
    </message>
    <message>
        <source>Networked search...</source>
        <translation>联网搜索...</translation>
    </message>
    <message>
        <source>PM2.5</source>
        <translation>PM2.5</translation>
    </message>
    <message>
        <source>PM2.5: </source>
        <translation>PM2.5：</translation>
    </message>
    <message>
        <source>Please Input City Keyword</source>
        <translation>请输入城市关键字</translation>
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
        <source>The online city search cannot run: the weather service setting &quot;%1&quot; is not set.</source>
        <translation>无法进行在线城市搜索：天气服务的设置“%1”未设定。</translation>
    </message>
    <message>
        <source>Tempture</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Tempture: </source>
        <translation>温度：</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>天气</translation>
    </message>
    <message>
        <source>Wind Force</source>
        <translation>风力</translation>
    </message>
    <message>
        <source>Wind Force: </source>
        <translation>风力：</translation>
    </message>
</context>
<context>
    <name>HWeatherItemWidgetPlugin</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>天气</translation>
    </message>
</context>
</TS>
