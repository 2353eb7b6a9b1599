<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HLanguageHelper</name>
    <message>
        <source>image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>WPS</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>video</source>
        <translation>视频</translation>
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
        <source>digitalClock</source>
        <translation>数字时钟</translation>
    </message>
    <message>
        <source>digital clock</source>
        <translation>数字时钟</translation>
    </message>
    <message>
        <source>AnalogClock</source>
        <translation>模拟时钟</translation>
    </message>
    <message>
        <source>analog clock</source>
        <translation>模拟时钟</translation>
    </message>
    <message>
        <source>website</source>
        <translation>网页</translation>
    </message>
    <message>
        <source>composite resource</source>
        <translation>播放列表</translation>
    </message>
</context>
<context>
    <name>HEffectSettingForm</name>
    <message>
        <source>Immediate Show</source>
        <translation>立即显示</translation>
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
        <source>Continuous Move Down</source>
        <translation>连续下移</translation>
    </message>
    <message>
        <source>1 Fast</source>
        <translation>1 快</translation>
    </message>
    <message>
        <source>9 Slow</source>
        <translation>9 慢</translation>
    </message>
</context>
<context>
    <name>HResourcesTable</name>
    <message>
        <source>Thumbnail</source>
        <translation>缩略图</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
</context>
<context>
    <name>IHAreaAttribute</name>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Unlock/Lock</source>
        <translation>解锁/锁定</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>层级：</translation>
    </message>
    <message>
        <source>Switch:</source>
        <translation>切换：</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Skip to</source>
        <translation>跳转到</translation>
    </message>
    <message>
        <source>page</source>
        <translation>页</translation>
    </message>
    <message>
        <source>Show document page number</source>
        <translation>显示文档页码</translation>
    </message>
    <message>
        <source>Play Mode:</source>
        <translation>播放模式：</translation>
    </message>
    <message>
        <source>Loop Play</source>
        <translation>循环播放</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>times</source>
        <translation>次</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>End Mode:</source>
        <translation>结束方式：</translation>
    </message>
    <message>
        <source>Fixed To Last Frame</source>
        <translation>停留在最后一帧</translation>
    </message>
    <message>
        <source>Clear the screen after playing</source>
        <translation>播放后清屏</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>尺寸：</translation>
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
        <source>Tailor:</source>
        <translation>裁剪：</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Rotate:</source>
        <translation>旋转：</translation>
    </message>
    <message>
        <source>degree</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Alpha：</source>
        <translation>透明度：</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Luminance:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>对比度：</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>饱和度：</translation>
    </message>
    <message>
        <source>Feather:</source>
        <translation>羽化：</translation>
    </message>
    <message>
        <source>Inversion color</source>
        <translation>反色</translation>
    </message>
    <message>
        <source>Play Setting</source>
        <translation>播放设置</translation>
    </message>
    <message>
        <source>Basic Properties</source>
        <translation>基本属性</translation>
    </message>
    <message>
        <source>Color Properties</source>
        <translation>颜色属性</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移一层</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移一层</translation>
    </message>
    <message>
        <source>Move To Top</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>Move To Bottom</source>
        <translation>置于底层</translation>
    </message>
</context>
<context>
    <name>IHAreaPlayState</name>
    <message>
        <source>New Plan</source>
        <translation>新建方案</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Keep ratio</source>
        <translation>保持比例</translation>
    </message>
    <message>
        <source>Disable stretch</source>
        <translation>禁止拉伸</translation>
    </message>
    <message>
        <source>Reset rotation</source>
        <translation>重置旋转</translation>
    </message>
    <message>
        <source>Reset scale</source>
        <translation>重置缩放</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Locate Resource</source>
        <translation>定位资源</translation>
    </message>
    <message>
        <source>Layer Adjustment</source>
        <translation>图层调整</translation>
    </message>
    <message>
        <source>Move To Top Level</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>Move To Bottom Level</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>Move Up One Level</source>
        <translation>上移一层</translation>
    </message>
    <message>
        <source>Move Down One Level</source>
        <translation>下移一层</translation>
    </message>
    <message>
        <source>Copy Properties</source>
        <translation>复制属性</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Basic Properties</source>
        <translation>基本属性</translation>
    </message>
    <message>
        <source>Color Properties</source>
        <translation>颜色属性</translation>
    </message>
    <message>
        <source>Paste Properties</source>
        <translation>粘贴属性</translation>
    </message>
    <message>
        <source>Cut Ctrl+X</source>
        <translation>剪切 Ctrl+X</translation>
    </message>
    <message>
        <source>Clone Ctrl+C</source>
        <translation>复制 Ctrl+C</translation>
    </message>
    <message>
        <source>Paste Ctrl+V</source>
        <translation>粘贴 Ctrl+V</translation>
    </message>
    <message>
        <source>Delete Del</source>
        <translation>删除 Del</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>全部删除</translation>
    </message>
</context>
<context>
    <name>IHResourceView</name>
    <message>
        <source>Move to the top of the list</source>
        <translation>移到列表顶部</translation>
    </message>
    <message>
        <source>Move to the end of the list</source>
        <translation>移到列表末尾</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
<context>
    <name>Lumo</name>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The Image format is error or its resolution is out of support:</source>
        <translation>图片格式错误或其分辨率不受支持：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>Lumo::HEffectSettingForm</name>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Effect:</source>
        <translation>特效：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>停留：</translation>
    </message>
    <message>
        <source> Second</source>
        <translation> 秒</translation>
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
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Lumo::HResourcesTreeWidget</name>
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
        <source>folder</source>
        <translation>文件夹</translation>
    </message>
</context>
<context>
    <name>RowDisplay</name>
    <message>
        <source>Location: </source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Duration: </source>
        <translation>时长：</translation>
    </message>
    <message>
        <source>Circulation: </source>
        <translation>循环：</translation>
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
        <source>File missing</source>
        <translation>文件缺失</translation>
    </message>
    <message>
        <source>File cannot be read</source>
        <translation>文件无法读取</translation>
    </message>
    <message>
        <source>Waiting for the source</source>
        <translation>正在等待媒体源</translation>
    </message>
    <message>
        <source>Device missing</source>
        <translation>设备缺失</translation>
    </message>
    <message>
        <source>Document has no pages</source>
        <translation>文档没有页面</translation>
    </message>
</context>
<context>
    <name>HCreateImgCountDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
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
    <name>HCreateImgWeatherDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Sunny</source>
        <translation>晴</translation>
    </message>
    <message>
        <source>Cloudy</source>
        <translation>多云</translation>
    </message>
    <message>
        <source>Few clouds</source>
        <translation>少云</translation>
    </message>
    <message>
        <source>Partly cloudy</source>
        <translation>晴间多云</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>阴</translation>
    </message>
    <message>
        <source>Windy</source>
        <translation>有风</translation>
    </message>
    <message>
        <source>Calm</source>
        <translation>平静</translation>
    </message>
    <message>
        <source>Light breeze</source>
        <translation>微风</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>和风</translation>
    </message>
    <message>
        <source>Fresh breeze</source>
        <translation>清风</translation>
    </message>
    <message>
        <source>Strong breeze</source>
        <translation>强风/劲风</translation>
    </message>
    <message>
        <source>High wind</source>
        <translation>疾风</translation>
    </message>
    <message>
        <source>Gale</source>
        <translation>大风</translation>
    </message>
    <message>
        <source>Strong gale</source>
        <translation>烈风</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>风暴</translation>
    </message>
    <message>
        <source>Violent storm</source>
        <translation>狂爆风</translation>
    </message>
    <message>
        <source>Hurricane</source>
        <translation>飓风</translation>
    </message>
    <message>
        <source>Tornado</source>
        <translation>龙卷风</translation>
    </message>
    <message>
        <source>Tropical storm</source>
        <translation>热带风暴</translation>
    </message>
    <message>
        <source>Shower rain</source>
        <translation>阵雨</translation>
    </message>
    <message>
        <source>Heavy shower rain</source>
        <translation>强阵雨</translation>
    </message>
    <message>
        <source>Thundershower</source>
        <translation>雷阵雨</translation>
    </message>
    <message>
        <source>Heavy thunderstorm</source>
        <translation>强雷阵雨</translation>
    </message>
    <message>
        <source>Hail</source>
        <translation>雷阵雨伴有冰雹</translation>
    </message>
    <message>
        <source>Light rain</source>
        <translation>小雨</translation>
    </message>
    <message>
        <source>Moderate rain</source>
        <translation>中雨</translation>
    </message>
    <message>
        <source>Heavy rain</source>
        <translation>大雨</translation>
    </message>
    <message>
        <source>Extreme rain</source>
        <translation>极端降雨</translation>
    </message>
    <message>
        <source>Drizzle rain</source>
        <translation>毛毛雨/细雨</translation>
    </message>
    <message>
        <source>Heavy storm</source>
        <translation>大暴雨</translation>
    </message>
    <message>
        <source>Severe storm</source>
        <translation>特大暴雨</translation>
    </message>
    <message>
        <source>Freezing rain</source>
        <translation>冻雨</translation>
    </message>
    <message>
        <source>Light snow</source>
        <translation>小雪</translation>
    </message>
    <message>
        <source>Moderate snow</source>
        <translation>中雪</translation>
    </message>
    <message>
        <source>Heavy snow</source>
        <translation>大雪</translation>
    </message>
    <message>
        <source>Snowstorm</source>
        <translation>暴雪</translation>
    </message>
    <message>
        <source>Sleet</source>
        <translation>雨夹雪</translation>
    </message>
    <message>
        <source>Rain and snow</source>
        <translation>雨雪天气</translation>
    </message>
    <message>
        <source>Shower snow</source>
        <translation>阵雨夹雪</translation>
    </message>
    <message>
        <source>Snow flurry</source>
        <translation>阵雪</translation>
    </message>
    <message>
        <source>Mist</source>
        <translation>薄雾</translation>
    </message>
    <message>
        <source>Foggy</source>
        <translation>雾</translation>
    </message>
    <message>
        <source>Haze</source>
        <translation>霾</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>扬沙</translation>
    </message>
    <message>
        <source>Dust</source>
        <translation>浮尘</translation>
    </message>
    <message>
        <source>Duststorm</source>
        <translation>沙尘暴</translation>
    </message>
    <message>
        <source>Sandstorm</source>
        <translation>强沙尘暴</translation>
    </message>
    <message>
        <source>Hot</source>
        <translation>热</translation>
    </message>
    <message>
        <source>Cold</source>
        <translation>冷</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>晴</translation>
    </message>
    <message>
        <source>No Sustained Wind</source>
        <translation>无持续风向</translation>
    </message>
    <message>
        <source>Northeast Wind</source>
        <translation>东北风</translation>
    </message>
    <message>
        <source>East Wind</source>
        <translation>东风</translation>
    </message>
    <message>
        <source>Southeaster Wind</source>
        <translation>东南风</translation>
    </message>
    <message>
        <source>South Wind</source>
        <translation>南风</translation>
    </message>
    <message>
        <source>Southwest Wind</source>
        <translation>西南风</translation>
    </message>
    <message>
        <source>West Wind</source>
        <translation>西风</translation>
    </message>
    <message>
        <source>Northwest Wind</source>
        <translation>西北风</translation>
    </message>
    <message>
        <source>North Wind</source>
        <translation>北风</translation>
    </message>
    <message>
        <source>Vortex Wind</source>
        <translation>旋转风</translation>
    </message>
    <message>
        <source>The Breeze Wind</source>
        <translation>微风</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>优</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>良</translation>
    </message>
    <message>
        <source>Mild pollution</source>
        <translation>轻度污染</translation>
    </message>
    <message>
        <source>Moderate pollution</source>
        <translation>中度污染</translation>
    </message>
    <message>
        <source>Heavy pollution</source>
        <translation>重度污染</translation>
    </message>
    <message>
        <source>Serious pollution</source>
        <translation>严重污染</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>级</translation>
    </message>
    <message>
        <source>ug/m^3</source>
        <translation>微克/立方米</translation>
    </message>
    <message>
        <source>Network Error ! Check Network</source>
        <translation>网络错误！请检查网络</translation>
    </message>
    <message>
        <source>Data Error !!</source>
        <translation>数据错误！！</translation>
    </message>
</context>
<context>
    <name>HDigitalClockRender</name>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>时</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>分</translation>
    </message>
    <message>
        <source>second</source>
        <translation>秒</translation>
    </message>
</context>
<context>
    <name>HEditNameCheck</name>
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
</context>
<context>
    <name>HResourceRowText</name>
    <message>
        <source>Converting %1/%2</source>
        <translation>正在转换 %1/%2</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>正在转换...</translation>
    </message>
    <message>
        <source>Not converted</source>
        <translation>未转换</translation>
    </message>
</context>
</TS>
