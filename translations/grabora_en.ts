<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Grabora</name>
    <message>
        <source>将文件按递增顺序保存为 </source>
        <translation>Save files in increasing order as </translation>
    </message>
    <message>
        <source>JPG 文件 (*.jpg)|*.jpg|PNG 文件 (*.png)|*.png|BMP (*.bmp)|*.bmp|非 LZW gif |*.gif||</source>
        <translation>JPG files (*.jpg)|*.jpg|PNG files (*.png)|*.png|BMP (*.bmp)|*.bmp|Non-LZW GIF |*.gif||</translation>
    </message>
    <message>
        <source>仅有的创新、专业的屏幕捕捉工具</source>
        <translation>The one innovative, professional screen capture tool</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>启动后自动隐藏于托盘中</source>
        <translation>Start hidden in the tray</translation>
    </message>
    <message>
        <source>在捕捉窗口时遮住其余部分</source>
        <translation>Shade the rest when capturing a window</translation>
    </message>
    <message>
        <source>在捕捉前等待</source>
        <translation>Wait before capturing</translation>
    </message>
    <message>
        <source>毫秒 (默认值为 500 毫秒)</source>
        <translation>ms (default 500 ms)</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>格式设置</source>
        <translation>Formats</translation>
    </message>
    <message>
        <source>默认 JPG 质量</source>
        <translation>Default JPG quality</translation>
    </message>
    <message>
        <source>拖放文件为</source>
        <translation>Drag files out as</translation>
    </message>
    <message>
        <source>无法读取屏幕，本次捕捉已取消。
</source>
        <translation>The screen cannot be read; this capture was cancelled.
</translation>
    </message>
    <message>
        <source>没有 X11 显示 (DISPLAY)：无法读取屏幕。</source>
        <translation>There is no X11 display (DISPLAY): the screen cannot be read.</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>字  符
映射表</source>
        <translation>Char
Map</translation>
    </message>
    <message>
        <source>拜托，请将字体设置小点儿！
我不认为您有足够的内存，或我有足够的耐心来计算它。</source>
        <translation>Please choose a smaller font size!
I doubt you have the memory for it, or that I have the patience to draw it.</translation>
    </message>
    <message>
        <source>尺寸必须大于 1</source>
        <translation>The size must be greater than 1</translation>
    </message>
    <message>
        <source>请输入一个数字。</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>字符映射表</source>
        <translation>Character Map</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>选定区域</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>全屏幕</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>重复上次</source>
        <translation>Repeat last</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Hotkeys</translation>
    </message>
    <message>
        <source>Win 键</source>
        <translation>Win key</translation>
    </message>
    <message>
        <source>--- 选择预设 ---</source>
        <translation>--- Choose a preset ---</translation>
    </message>
    <message>
        <source>图像滤镜</source>
        <translation>Image Filters</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>调整 Gamma值</source>
        <translation>Adjust gamma</translation>
    </message>
    <message>
        <source>自动层次柱状图</source>
        <translation>Auto levels</translation>
    </message>
    <message>
        <source>颜色增强</source>
        <translation>Colour boost</translation>
    </message>
    <message>
        <source>降低颜色饱和度</source>
        <translation>Desaturate</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>输入新预设的名称</source>
        <translation>Name of the New Preset</translation>
    </message>
    <message>
        <source>新增预设</source>
        <translation>New preset</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>总是调整为原大的</source>
        <translation>Always scale to</translation>
    </message>
    <message>
        <source>最大宽度为</source>
        <translation>Max. width</translation>
    </message>
    <message>
        <source>最大高度为</source>
        <translation>Max. height</translation>
    </message>
    <message>
        <source>必须小于等于</source>
        <translation>Fit within</translation>
    </message>
    <message>
        <source>总是调整为</source>
        <translation>Always resize to</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>滤镜</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>双线性</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>双立体</source>
        <translation>Bicubic</translation>
    </message>
    <message>
        <source>提示: 如果您调整了图像大小，为了取得最佳质量，最好同时使用
&#x3000;&#x3000;“自动效果”中的“锐化”功能。</source>
        <translation>Tip: when you resize pictures, also turn on &quot;Sharpen&quot; under
      &quot;Automatic effects&quot; for the best quality.</translation>
    </message>
    <message>
        <source>在捕捉后恢复窗口</source>
        <translation>Restore after capture</translation>
    </message>
    <message>
        <source>自动发送到剪贴板</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>自动保存到磁盘上</source>
        <translation>Save to disk</translation>
    </message>
    <message>
        <source>自动效果</source>
        <translation>Automatic effects</translation>
    </message>
    <message>
        <source>添加阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>添加边框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>锐化</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>自动调整大小</source>
        <translation>Automatic resize</translation>
    </message>
    <message>
        <source>允许拖放</source>
        <translation>Allow drag out</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced settings</translation>
    </message>
    <message>
        <source>按钮化</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>羽毛化</source>
        <translation>Feather</translation>
    </message>
    <message>
        <source>使用</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>图案</source>
        <translation>Stamps</translation>
    </message>
    <message>
        <source>选择图案然后单击『使用』，接下来在捕捉的图像上单击想放置的位置。</source>
        <translation>Choose a stamp and click Use, then click where it goes on the captured picture.</translation>
    </message>
    <message>
        <source>将文件导出为</source>
        <translation>Export File As</translation>
    </message>
    <message>
        <source>JPG 文件 (*.jpg) |*.jpg|24 位 PNG 文件 (*.png) |*.png|8 位 PNG 文件 (*.png) |*.png|24 位 BMP (*.bmp) |*.bmp|8 位 BMP (*.bmp)|*.bmp|4 位 BMP (*.bmp)|*.bmp|非 LZW gif   |*.gif||</source>
        <translation>JPG files (*.jpg) |*.jpg|24-bit PNG files (*.png) |*.png|8-bit PNG files (*.png) |*.png|24-bit BMP (*.bmp) |*.bmp|8-bit BMP (*.bmp)|*.bmp|4-bit BMP (*.bmp)|*.bmp|Non-LZW GIF   |*.gif||</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>打开图像(&amp;O)</source>
        <translation>&amp;Open Picture...</translation>
    </message>
    <message>
        <source>打开图像</source>
        <translation>Open a picture</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>使用新名称保存活动文件</source>
        <translation>Save the picture under a new name</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印当前活动的文件</source>
        <translation>Print the picture</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>显示完整页面</source>
        <translation>Show the whole page</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>改变打印机和打印选项</source>
        <translation>Change the printer and printing options</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>打开此文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>复制选定部分并将其放到剪贴板上</source>
        <translation>Copy the picture to the clipboard</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>插入剪贴板上的内容</source>
        <translation>Insert the clipboard contents</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>撤消图案	Ctrl+Z</source>
        <translation>Undo Stamp	Ctrl+Z</translation>
    </message>
    <message>
        <source>撤消图案</source>
        <translation>Undo stamp</translation>
    </message>
    <message>
        <source>添加到预设中...</source>
        <translation>Add to Presets...</translation>
    </message>
    <message>
        <source>将当前设置添加到预设列表中</source>
        <translation>Add the current settings to the preset list</translation>
    </message>
    <message>
        <source>删除预设</source>
        <translation>Delete Preset</translation>
    </message>
    <message>
        <source>从列表中删除选定的预设项目</source>
        <translation>Delete the chosen preset from the list</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏</source>
        <translation>Show or hide the toolbar</translation>
    </message>
    <message>
        <source>切换工具栏</source>
        <translation>Toggle Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏</source>
        <translation>Show or hide the status bar</translation>
    </message>
    <message>
        <source>切换状态栏</source>
        <translation>Toggle Status Bar</translation>
    </message>
    <message>
        <source>捕捉(&amp;C)</source>
        <translation>&amp;Capture</translation>
    </message>
    <message>
        <source>选定区域(&amp;R)</source>
        <translation>&amp;Region</translation>
    </message>
    <message>
        <source>捕捉选定区域</source>
        <translation>Capture a region</translation>
    </message>
    <message>
        <source>选定区域(使用放大镜)</source>
        <translation>Region (with Magnifier)</translation>
    </message>
    <message>
        <source>捕捉使用放大镜选定的区域</source>
        <translation>Capture a region chosen with the magnifier</translation>
    </message>
    <message>
        <source>窗口(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>捕捉窗口及鼠标指针下的控制项目</source>
        <translation>Capture the window or control under the pointer</translation>
    </message>
    <message>
        <source>捕捉窗口及控制项目</source>
        <translation>Capture a window or control</translation>
    </message>
    <message>
        <source>全屏幕(&amp;F)</source>
        <translation>&amp;Full Screen</translation>
    </message>
    <message>
        <source>捕捉整个屏幕</source>
        <translation>Capture the whole screen</translation>
    </message>
    <message>
        <source>重复上次捕捉(&amp;P)</source>
        <translation>Re&amp;peat Last Capture</translation>
    </message>
    <message>
        <source>重复上次捕捉</source>
        <translation>Repeat the last capture</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>剪裁捕捉的图像(&amp;C)</source>
        <translation>&amp;Crop Captured Picture</translation>
    </message>
    <message>
        <source>剪裁捕捉到的图像</source>
        <translation>Crop the captured picture</translation>
    </message>
    <message>
        <source>添加图案(&amp;A)...</source>
        <translation>&amp;Add Stamp...</translation>
    </message>
    <message>
        <source>添加图案(鼠标指针、圆环...)</source>
        <translation>Add a stamp (pointer, ring...)</translation>
    </message>
    <message>
        <source>在图像上添加图案</source>
        <translation>Add a stamp to the picture</translation>
    </message>
    <message>
        <source>添加说明(&amp;E)...</source>
        <translation>Add Capti&amp;on...</translation>
    </message>
    <message>
        <source>在图像下面添加说明文字</source>
        <translation>Add a caption below the picture</translation>
    </message>
    <message>
        <source>添加说明</source>
        <translation>Add caption</translation>
    </message>
    <message>
        <source>清除图案(&amp;L)</source>
        <translation>C&amp;lear Stamps</translation>
    </message>
    <message>
        <source>清除所有图案及说明</source>
        <translation>Remove every stamp and the caption</translation>
    </message>
    <message>
        <source>清除图案及文字</source>
        <translation>Clear stamps and caption</translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>快捷键(&amp;O)...</source>
        <translation>H&amp;otkeys...</translation>
    </message>
    <message>
        <source>高级(&amp;A)...</source>
        <translation>&amp;Advanced...</translation>
    </message>
    <message>
        <source>重置为默认值(&amp;R)</source>
        <translation>&amp;Reset to Defaults</translation>
    </message>
    <message>
        <source>将设置还原为默认值</source>
        <translation>Reset the settings to their defaults</translation>
    </message>
    <message>
        <source>重置为默认值</source>
        <translation>Reset to defaults</translation>
    </message>
    <message>
        <source>关于Grabora(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于 Grabora</source>
        <translation>About Grabora</translation>
    </message>
    <message>
        <source>显示程序信息、版本及版权归属</source>
        <translation>Show the program information, version and copyright</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>恢复 Grabora窗口(&amp;R)</source>
        <translation>&amp;Restore Grabora Window</translation>
    </message>
    <message>
        <source>捕捉选定区域(&amp;S)</source>
        <translation>Capture &amp;Region</translation>
    </message>
    <message>
        <source>捕捉窗口(&amp;W)</source>
        <translation>Capture &amp;Window</translation>
    </message>
    <message>
        <source>捕捉全屏幕(&amp;F)</source>
        <translation>Capture &amp;Full Screen</translation>
    </message>
    <message>
        <source>设置(&amp;E)</source>
        <translation>S&amp;ettings</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>请输入一个正整数。</source>
        <translation>Please enter a positive whole number.</translation>
    </message>
    <message>
        <source>载入图像</source>
        <translation>Open Picture</translation>
    </message>
    <message>
        <source>图像文件    |*.BMP;*.JPG;*.PCX;*.PNG;*.TIF;*.GIF| 	JPG 文件 (*.JPG) |*.JPG| 	GIF 文件 (*.GIF) |*.GIF| 	PNG 文件 (*.PNG) |*.PNG| 	TIFF 文件 (*.TIF) |*.TIF| 	BMP 文件 (*.BMP) |*.BMP| 	PCX 文件 (*.PCX) |*.PCX| 	所有文件 (*.*) |*.*||</source>
        <translation>Picture files    |*.BMP;*.JPG;*.PCX;*.PNG;*.TIF;*.GIF| 	JPG files (*.JPG) |*.JPG| 	GIF files (*.GIF) |*.GIF| 	PNG files (*.PNG) |*.PNG| 	TIFF files (*.TIF) |*.TIF| 	BMP files (*.BMP) |*.BMP| 	PCX files (*.PCX) |*.PCX| 	All files (*.*) |*.*||</translation>
    </message>
    <message>
        <source>无法保存预设文件:

%1</source>
        <translation>Cannot save the preset file:

%1</translation>
    </message>
    <message>
        <source>无错误</source>
        <translation>No error</translation>
    </message>
    <message>
        <source>错误: 内存溢出</source>
        <translation>Error: out of memory</translation>
    </message>
    <message>
        <source>出错于打开文件</source>
        <translation>Error opening the file</translation>
    </message>
    <message>
        <source>出错于读取文件</source>
        <translation>Error reading the file</translation>
    </message>
    <message>
        <source>出错于写入文件</source>
        <translation>Error writing the file</translation>
    </message>
    <message>
        <source>坏的 BMP文件</source>
        <translation>Bad BMP file</translation>
    </message>
    <message>
        <source>我们不处理 RLE BMP 文件</source>
        <translation>RLE BMP files are not supported</translation>
    </message>
    <message>
        <source>坏的 GIF 文件</source>
        <translation>Bad GIF file</translation>
    </message>
    <message>
        <source>坏的 jpg 文件</source>
        <translation>Bad JPG file</translation>
    </message>
    <message>
        <source>设备错误</source>
        <translation>Device error</translation>
    </message>
    <message>
        <source>无 GIF 支持..   </source>
        <translation>No GIF support..   </translation>
    </message>
    <message>
        <source>资源未找到</source>
        <translation>Resource not found</translation>
    </message>
    <message>
        <source>字体创建错误</source>
        <translation>Font creation error</translation>
    </message>
    <message>
        <source>坏的 TIF 文件</source>
        <translation>Bad TIF file</translation>
    </message>
    <message>
        <source>错误 #</source>
        <translation>Error #</translation>
    </message>
    <message>
        <source>内存溢出。</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>选定区	</source>
        <translation>Region	</translation>
    </message>
    <message>
        <source>Grabora 不能指定“捕捉选定区域”的快捷键，
因为该快捷键已被使用。
</source>
        <translation>Grabora cannot set the hotkey for &quot;Capture region&quot;
because that hotkey is already in use.
</translation>
    </message>
    <message>
        <source>窗口	</source>
        <translation>Window	</translation>
    </message>
    <message>
        <source>Grabora 不能指定“捕捉窗口”的快捷键，
因为该快捷键已被使用。
</source>
        <translation>Grabora cannot set the hotkey for &quot;Capture window&quot;
because that hotkey is already in use.
</translation>
    </message>
    <message>
        <source>全屏幕	</source>
        <translation>Full Screen	</translation>
    </message>
    <message>
        <source>Grabora 不能指定“捕捉屏幕”的快捷键，
因为该快捷键已被使用。
</source>
        <translation>Grabora cannot set the hotkey for &quot;Capture screen&quot;
because that hotkey is already in use.
</translation>
    </message>
    <message>
        <source>重复上次捕捉	</source>
        <translation>Repeat Last Capture	</translation>
    </message>
    <message>
        <source>Grabora 不能指定“重复上次捕捉”的快捷键，
因为该快捷键已被使用。
</source>
        <translation>Grabora cannot set the hotkey for &quot;Repeat last capture&quot;
because that hotkey is already in use.
</translation>
    </message>
    <message>
        <source>
转到菜单「设置 - 快捷键」设置其他组合键。</source>
        <translation>
Choose another key combination under Settings &gt; Hotkeys.</translation>
    </message>
    <message>
        <source>右击或按 Z 键 - 缩放开/关    微调 - 使用箭头键/回车     Esc - 取消</source>
        <translation>Right-click or Z - zoom on/off    Fine-tune - arrow keys/Enter     Esc - cancel</translation>
    </message>
    <message>
        <source>找不到遮罩文件:
</source>
        <translation>Cannot find the mask file:
</translation>
    </message>
    <message>
        <source>找不到图像文件:
</source>
        <translation>Cannot find the picture file:
</translation>
    </message>
    <message>
        <source>遮罩文件 *.bmm 和图像文件 *.bmc 必须具有相同的宽度和高度
</source>
        <translation>The mask file *.bmm and the picture file *.bmc must have the same width and height
</translation>
    </message>
    <message>
        <source>大小:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>打不开 GIF:  
</source>
        <translation>Cannot open the GIF:  
</translation>
    </message>
    <message>
        <source>出错于读取 GIF Magic #
</source>
        <translation>Error reading the GIF magic number
</translation>
    </message>
    <message>
        <source>错误, </source>
        <translation>Error, </translation>
    </message>
    <message>
        <source> 不是一个有效的 .GIF 文件</source>
        <translation> is not a valid .GIF file</translation>
    </message>
    <message>
        <source>错误，坏的 GIF 版本号</source>
        <translation>Error, bad GIF version number</translation>
    </message>
    <message>
        <source>Error, failed to GIF read screen descriptor.
放弃</source>
        <translation>Error, failed to GIF read screen descriptor.
Giving up</translation>
    </message>
    <message>
        <source>在读取 GIF 色图时出错</source>
        <translation>Error reading the GIF colour map</translation>
    </message>
    <message>
        <source>异常的 GIF 文件尾。
放弃</source>
        <translation>Unexpected end of the GIF file.
Giving up</translation>
    </message>
    <message>
        <source>扩展名读取错误。
放弃</source>
        <translation>Error reading an extension.
Giving up</translation>
    </message>
    <message>
        <source>尺寸读取错误
放弃</source>
        <translation>Error reading the size
Giving up</translation>
    </message>
    <message>
        <source>在读取 GIF 色图文件时出错 
放弃</source>
        <translation>Error reading the GIF colour map 
Giving up</translation>
    </message>
    <message>
        <source>在读取 GIF 文件时出错 
LocalColorMap
放弃     </source>
        <translation>Error reading the GIF file 
LocalColorMap
Giving up     </translation>
    </message>
    <message>
        <source>在读取 GIF 文件时出错 
GIFScreen Colormap
放弃     </source>
        <translation>Error reading the GIF file 
GIFScreen Colormap
Giving up     </translation>
    </message>
    <message>
        <source>图像载入错误</source>
        <translation>Error loading the picture</translation>
    </message>
    <message>
        <source>无法更改登录时启动的设置:

%1</source>
        <translation>Cannot change the start at login setting:

%1</translation>
    </message>
    <message>
        <source>设置</source>
        <comment>advanced settings dialog</comment>
        <translation>Settings</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>设置</source>
        <comment>background colour</comment>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>这个项目不是 Grabora 写入的，保持原样。</source>
        <translation>this entry was not written by Grabora and is left as it is.</translation>
    </message>
    <message>
        <source>图像文件不完整或已损坏，只载入了能读出的部分。</source>
        <translation>The picture file is incomplete or damaged; only the part that could be read was loaded.</translation>
    </message>
    <message>
        <source>调整大小后的图像将为 %1 × %2 像素，超过了 %3 像素的上限。</source>
        <translation>The resized picture would be %1 × %2 pixels, more than the limit of %3 pixels.</translation>
    </message>
    <message>
        <source>捕捉窗口</source>
        <translation>Capture a window</translation>
    </message>
    <message>
        <source>桌面拒绝了快捷键（响应代码 %1）</source>
        <translation>The desktop refused the shortcuts (response code %1)</translation>
    </message>
    <message>
        <source>Wayland 桌面上需要 xdg-desktop-portal 及适合此桌面的后端（xdg-desktop-portal-wlr、-gnome 或 -kde）才能捕捉屏幕。</source>
        <translation>On a Wayland desktop, capturing the screen needs xdg-desktop-portal and a back end that suits the desktop (xdg-desktop-portal-wlr, -gnome or -kde).</translation>
    </message>
    <message>
        <source>截图已在桌面门户中取消。</source>
        <translation>The screenshot was cancelled in the desktop portal.</translation>
    </message>
    <message>
        <source>桌面门户拒绝了截图请求（响应代码 %1）。</source>
        <translation>The desktop portal refused the screenshot request (response code %1).</translation>
    </message>
    <message>
        <source>桌面门户返回的不是本地文件：“%1”。</source>
        <translation>The desktop portal returned something that is not a local file: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>无法读取桌面门户返回的文件“%1”。</source>
        <translation>Cannot read the file &quot;%1&quot; returned by the desktop portal.</translation>
    </message>
    <message>
        <source>桌面门户返回的文件“%1”不是 PNG 图片。</source>
        <translation>The file &quot;%1&quot; returned by the desktop portal is not a PNG picture.</translation>
    </message>
    <message>
        <source>没有可用的截图桌面门户（%1）。</source>
        <translation>No desktop portal for screenshots is available (%1).</translation>
    </message>
    <message>
        <source>Grabora 的主窗口无法从屏幕上移开，本次捕捉已取消。</source>
        <translation>The Grabora window could not be moved off the screen; this capture was cancelled.</translation>
    </message>
    <message>
        <source>桌面没有接受 Grabora 的全局快捷键：%1</source>
        <translation>The desktop did not accept the Grabora hotkeys: %1</translation>
    </message>
    <message>
        <source>（未分配）</source>
        <translation>(not assigned)</translation>
    </message>
    <message>
        <source>快捷键由桌面分配，这里的组合键只是建议。桌面当前分配的是：%1</source>
        <translation>The desktop assigns the hotkeys; the combinations here are only suggestions. The desktop has assigned:%1</translation>
    </message>
    <message>
        <source>现在使用的字体是 &apos;%1&apos;。</source>
        <translation>The font now used is &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>使用放大镜捕捉选定区域</source>
        <translation>Capture a region chosen with the magnifier</translation>
    </message>
    <message>
        <source>剪裁捕捉的图像</source>
        <translation>Crop the captured picture</translation>
    </message>
    <message>
        <source>grabora: 未知的选项“%1”</source>
        <translation>grabora: unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>grabora: 多余的参数“%1”</source>
        <translation>grabora: unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>grabora: 一次只能给出一个捕捉操作（%1）</source>
        <translation>grabora: give only one capture action at a time (&apos;%1&apos;).</translation>
    </message>
    <message>
        <source>用法: grabora [操作]

启动 Grabora；已在运行时，把操作交给运行中的程序。
可在桌面的键盘快捷键设置中绑定这些操作。

操作:
</source>
        <translation>Usage: grabora [ACTION]

Starts Grabora; when it is already running, hands the action to the running program.
These actions can be bound in the desktop&apos;s keyboard shortcut settings.

Actions:
</translation>
    </message>
    <message>
        <source>
      --tray      启动时不打开主窗口，只在通知区域显示图标
  -h, --help      显示此帮助并退出
      --version   显示版本并退出
</source>
        <translation>
      --tray      Start without the main window, with only the icon in the notification area
  -h, --help      Show this help and exit
      --version   Show the version and exit
</translation>
    </message>
    <message>
        <source>请运行“grabora --help”查看用法。</source>
        <translation>Try &apos;grabora --help&apos;.</translation>
    </message>
    <message>
        <source>打开文件夹</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>图案来自文件夹
%1
每个图案是一个 .bmp 图片，带一个同名的 .bmm 遮罩文件。
%2</source>
        <translation>Stamps come from the folder
%1
Each stamp is a .bmp picture with a .bmm mask file of the same name.
%2</translation>
    </message>
    <message>
        <source>这个文件夹不存在。</source>
        <translation>This folder does not exist.</translation>
    </message>
    <message>
        <source>这个文件夹里没有图案。</source>
        <translation>This folder holds no stamps.</translation>
    </message>
    <message>
        <source>调整大小后的图像没有像素 (%1 × %2)。</source>
        <translation>The resized picture has no pixels (%1 × %2).</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Grabora 需要图形界面 (WAYLAND_DISPLAY 或 DISPLAY 均未设置)，无法启动。</source>
        <translation>Grabora needs a graphical desktop (neither WAYLAND_DISPLAY nor DISPLAY is set) and cannot start.</translation>
    </message>
    <message>
        <source>Wayland 只允许收到过输入的程序设置剪贴板：请把鼠标移到 Grabora 窗口上或点击它，图片随即复制到剪贴板。</source>
        <translation>Wayland lets only a program that has had input set the clipboard: move the mouse over the Grabora window or click it, and the picture is copied to the clipboard at once.</translation>
    </message>
    <message>
        <source>所有显示器</source>
        <translation>All monitors</translation>
    </message>
    <message>
        <source>无法保存设置：写不进文件
%1
更改在本次运行中有效，但退出后可能丢失。</source>
        <translation>Cannot save the settings: the file
%1
cannot be written. The changes hold while Grabora runs but may be lost when it exits.</translation>
    </message>
    <message>
        <source>Grabora 版本 %1</source>
        <translation>Grabora version %1</translation>
    </message>
    <message>
        <source>关闭窗口时退出</source>
        <translation>Exit when the window is closed</translation>
    </message>
    <message>
        <source>没有托盘时，关闭窗口即退出程序，而不是将窗口最小化</source>
        <translation>Without a notification area, closing the window ends the program instead of minimising the window</translation>
    </message>
    <message>
        <source>此对象原本使用『%1』字体设计。
您的系统中没有此字体，请选择其他字体或按『取消』按钮。</source>
        <translation>This Object was originally designed with the &apos;%1&apos; font.
Your system does not have this font; choose another font or press Cancel.</translation>
    </message>
    <message>
        <source>找不到文件 %1，已将它从最近文件列表中删除。</source>
        <translation>The file %1 cannot be found; it has been taken off the recent file list.</translation>
    </message>
    <message>
        <source>出错于保存文件</source>
        <translation>Error saving the file</translation>
    </message>
    <message>
        <source>图像太大，内存容纳不下</source>
        <translation>The picture is too large for the memory</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>The file is empty</translation>
    </message>
    <message>
        <source>%1 × %2 像素</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>已保存到 %1</source>
        <translation>Saved to %1</translation>
    </message>
    <message>
        <source>捕捉后显示桌面通知</source>
        <translation>Show a desktop notification after each capture</translation>
    </message>
    <message>
        <source>%1 秒后捕捉</source>
        <translation>capture in %1 s</translation>
    </message>
    <message>
        <source>正在写入文件，请稍候…</source>
        <translation>Writing files, please wait…</translation>
    </message>
    <message>
        <source>桌面拒绝了截图请求（响应代码 2）：桌面的截图权限不允许 Grabora 截取屏幕。
要重新允许：在 GNOME 的“设置 → 应用 → Grabora → 截图”中打开，或者删除桌面记下的回答，下次截图时桌面会重新询问：
%1</source>
        <translation>The desktop refused the screenshot (response code 2): its screenshot permission does not allow Grabora to take the screen.
To allow it again: in GNOME, switch it on under Settings → Apps → Grabora → Screenshots, or delete the answer the desktop has kept, and it will ask again at the next screenshot:
%1</translation>
    </message>
    <message>
        <source>桌面门户在 %1 秒内没有应答：桌面可能正在等待你回答是否允许截图的问题。</source>
        <translation>The desktop portal did not answer within %1 seconds: the desktop may be waiting for your answer to its question whether to allow screenshots.</translation>
    </message>
    <message>
        <source>桌面门户没有登记 Grabora 的应用标识：%1</source>
        <translation>The desktop portal did not register the Grabora application id: %1</translation>
    </message>
    <message>
        <source>XDG_SESSION_TYPE 为 wayland：XWayland 读不到屏幕，屏幕通过桌面门户读取</source>
        <translation>XDG_SESSION_TYPE is wayland: XWayland cannot read the screen, so the screen is read through the desktop portal</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY 已设置：屏幕通过桌面门户读取</source>
        <translation>WAYLAND_DISPLAY is set: the screen is read through the desktop portal</translation>
    </message>
    <message>
        <source>没有图形界面（WAYLAND_DISPLAY 和 DISPLAY 均未设置）</source>
        <translation>no graphical session (neither WAYLAND_DISPLAY nor DISPLAY is set)</translation>
    </message>
    <message>
        <source>工具包连接着 X 服务器：屏幕从根窗口读取</source>
        <translation>the toolkit is connected to an X server: the screen is read from the root window</translation>
    </message>
    <message>
        <source>工具包（平台 %1）没有可读取屏幕的 X 连接</source>
        <translation>the toolkit (platform %1) has no X connection that could read the screen</translation>
    </message>
    <message>
        <source>请在桌面的键盘快捷键设置中绑定以下命令：
%1</source>
        <translation>Bind these commands in the desktop&apos;s keyboard shortcut settings:
%1</translation>
    </message>
    <message>
        <source>此桌面没有全局快捷键门户，Grabora 不能自己注册这些快捷键。</source>
        <translation>This desktop has no global shortcuts portal, so Grabora cannot register these hotkeys itself.</translation>
    </message>
    <message>
        <source>桌面拒绝了 Grabora 的全局快捷键。</source>
        <translation>The desktop refused the Grabora hotkeys.</translation>
    </message>
    <message>
        <source>要通过桌面自己的截图对话框捕捉这一次吗？</source>
        <translation>Take this capture through the desktop&apos;s own screenshot dialog?</translation>
    </message>
    <message>
        <source>      --diagnose  显示错误报告所需的桌面信息并退出
</source>
        <translation>      --diagnose  Print what a bug report needs to know about this desktop and exit
</translation>
    </message>
    <message>
        <source>程序在根窗口上抓取这些组合键</source>
        <translation>the program grabs the combinations on the root window</translation>
    </message>
    <message>
        <source>通过全局快捷键门户（版本 %1）由桌面分配；桌面拒绝时请自己绑定 grabora --region 等命令</source>
        <translation>through the global shortcuts portal (version %1), the desktop assigns the keys; where it refuses, bind grabora --region and the others yourself</translation>
    </message>
    <message>
        <source>在桌面的键盘快捷键设置中绑定 grabora --region、--window、--full、--repeat</source>
        <translation>bind grabora --region, --window, --full and --repeat in the desktop&apos;s keyboard shortcut settings</translation>
    </message>
    <message>
        <source>混成器不提供数据控制协议：图片在 Grabora 的窗口收到输入后才进入剪贴板</source>
        <translation>the compositor offers no data-control protocol: a picture reaches the clipboard once a Grabora window has had input</translation>
    </message>
    <message>
        <source>无法连接 Wayland 混成器</source>
        <translation>cannot connect to the Wayland compositor</translation>
    </message>
    <message>
        <source>混成器不提供 %1</source>
        <translation>the compositor does not offer %1</translation>
    </message>
    <message>
        <source>GRABORA_SCREEN_READ=screencopy，但混成器不提供 %1</source>
        <translation>GRABORA_SCREEN_READ=screencopy, but the compositor does not offer %1</translation>
    </message>
    <message>
        <source>无法通过混成器的屏幕复制读取屏幕，改用桌面门户：%1</source>
        <translation>Could not read the screen through the compositor&apos;s screen copy; asking the desktop portal instead: %1</translation>
    </message>
    <message>
        <source>桌面门户返回的图片为 %1 × %2 像素，与显示器的布局不符：%3。请在显示器设置稳定后再捕捉。</source>
        <translation>The desktop portal returned a picture of %1 × %2 pixels, which does not fit the monitors&apos; layout: %3. Capture again once the monitor settings have settled.</translation>
    </message>
    <message>
        <source>鼠标移到本窗口上即复制图片</source>
        <translation>Point at this window to copy the picture</translation>
    </message>
    <message>
        <source>无法读取标注文件</source>
        <translation>cannot read the markup file</translation>
    </message>
    <message>
        <source>标注文件大于 %1 字节</source>
        <translation>the markup file is larger than %1 bytes</translation>
    </message>
    <message>
        <source>不是有效的 JSON（第 %1 行第 %2 列）</source>
        <translation>not valid JSON (line %1, column %2)</translation>
    </message>
    <message>
        <source>应为对象</source>
        <translation>must be an object</translation>
    </message>
    <message>
        <source>应为列表</source>
        <translation>must be a list</translation>
    </message>
    <message>
        <source>无法读取版本 %1，本程序读取版本 %2</source>
        <translation>version %1 cannot be read: this program reads version %2</translation>
    </message>
    <message>
        <source>标记超过 %1 个</source>
        <translation>more than %1 marks</translation>
    </message>
    <message>
        <source>第 %1 项</source>
        <translation>item %1</translation>
    </message>
    <message>
        <source>第 %1 项（%2）</source>
        <translation>item %1 (%2)</translation>
    </message>
    <message>
        <source>字段“%1”</source>
        <translation>field &quot;%1&quot;</translation>
    </message>
    <message>
        <source>第 %1 个点</source>
        <translation>point %1</translation>
    </message>
    <message>
        <source>缺少</source>
        <translation>is missing</translation>
    </message>
    <message>
        <source>出现了两次</source>
        <translation>appears twice</translation>
    </message>
    <message>
        <source>不是已知的字段</source>
        <translation>is not a known field</translation>
    </message>
    <message>
        <source>“%1”不是已知的标记类型</source>
        <translation>&quot;%1&quot; is not a known type of mark</translation>
    </message>
    <message>
        <source>应为 %1 到 %2 的整数</source>
        <translation>must be a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>应为文本</source>
        <translation>must be text</translation>
    </message>
    <message>
        <source>超过 %1 字节</source>
        <translation>is longer than %1 bytes</translation>
    </message>
    <message>
        <source>应为 true 或 false</source>
        <translation>must be true or false</translation>
    </message>
    <message>
        <source>应为 #rrggbb 形式的颜色</source>
        <translation>must be a colour written #rrggbb</translation>
    </message>
    <message>
        <source>应为点 [x, y]</source>
        <translation>must be a point [x, y]</translation>
    </message>
    <message>
        <source>应至少有一个点</source>
        <translation>must hold at least one point</translation>
    </message>
    <message>
        <source>点超过 %1 个</source>
        <translation>more than %1 points</translation>
    </message>
    <message>
        <source>打开标记(&amp;M)...</source>
        <translation>Open &amp;Marks...</translation>
    </message>
    <message>
        <source>从标记文件读入箭头、方框、文字等标记</source>
        <translation>Put the arrows, boxes, text and other marks of a mark file over the picture</translation>
    </message>
    <message>
        <source>保存标记(&amp;K)...</source>
        <translation>Save Mar&amp;ks...</translation>
    </message>
    <message>
        <source>将图像上的标记保存为标记文件</source>
        <translation>Save the marks on the picture as a mark file</translation>
    </message>
    <message>
        <source>重做(&amp;R)	Ctrl+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>重做上次撤消的操作</source>
        <translation>Redo the last undone step</translation>
    </message>
    <message>
        <source>置于顶层</source>
        <translation>Bring to Front</translation>
    </message>
    <message>
        <source>上移一层</source>
        <translation>Bring Forward</translation>
    </message>
    <message>
        <source>下移一层</source>
        <translation>Send Backward</translation>
    </message>
    <message>
        <source>置于底层</source>
        <translation>Send to Back</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>打开标记文件</source>
        <translation>Open Mark File</translation>
    </message>
    <message>
        <source>保存标记文件</source>
        <translation>Save Mark File</translation>
    </message>
    <message>
        <source>标记文件 (*.json)|*.json|所有文件 (*.*)|*.*||</source>
        <translation>Mark files (*.json)|*.json|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>拖动选择区域，显示尺寸</source>
        <translation>Drag to select, show the size</translation>
    </message>
    <message>
        <source>按住左键拖动即选定区域（两次单击仍然有效）；其余部分变暗，指针旁显示尺寸和颜色</source>
        <translation>A drag with the left button held selects the region (two clicks still work); the rest of the screen is dimmed and the size and colour show beside the pointer</translation>
    </message>
    <message>
        <source>标记工具</source>
        <translation>Mark tools</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>其他颜色...</source>
        <translation>More colours...</translation>
    </message>
    <message>
        <source>从图片取色</source>
        <translation>Pick a colour from the picture</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Filled</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>画笔</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>荧光笔</source>
        <translation>Highlighter</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>步骤编号</source>
        <translation>Numbered step</translation>
    </message>
    <message>
        <source>涂黑</source>
        <translation>Redact</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Pixelate</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>复制文字(&amp;X)...</source>
        <translation>Copy &amp;Text...</translation>
    </message>
    <message>
        <source>识别图像中的文字，修改后复制到剪贴板</source>
        <translation>Read the text in the picture, correct it and copy it to the clipboard</translation>
    </message>
    <message>
        <source>复制区域中的文字(&amp;G)...</source>
        <translation>Copy Text from a Re&amp;gion...</translation>
    </message>
    <message>
        <source>拖出图像中的一个区域，识别其中的文字并复制</source>
        <translation>Drag out a region of the picture, read its text and copy it</translation>
    </message>
    <message>
        <source>涂黑文字(&amp;D)...</source>
        <translation>Re&amp;dact Text...</translation>
    </message>
    <message>
        <source>识别图像中的文字，用涂黑标记盖住电子邮件地址、数字等</source>
        <translation>Read the text in the picture and cover e-mail addresses, numbers and the like with redaction marks</translation>
    </message>
    <message>
        <source>找不到文字识别模块 %1（查找了 %2）。</source>
        <translation>The text recognition module %1 was not found (looked for %2).</translation>
    </message>
    <message>
        <source>无法载入文字识别模块 %1：%2</source>
        <translation>The text recognition module %1 could not be loaded: %2</translation>
    </message>
    <message>
        <source>%1 不是文字识别模块。</source>
        <translation>%1 is not a text recognition module.</translation>
    </message>
    <message>
        <source>识别出的文字</source>
        <translation>Recognised Text</translation>
    </message>
    <message>
        <source>检查并修改识别出的文字，然后复制到剪贴板：</source>
        <translation>Check and correct the recognised text, then copy it to the clipboard:</translation>
    </message>
    <message>
        <source>截图历史(&amp;H)...</source>
        <translation>Capture &amp;History...</translation>
    </message>
    <message>
        <source>查看以前的截图，重新打开其中一张再编辑</source>
        <translation>Show earlier captures and open one again to edit it</translation>
    </message>
    <message>
        <source>清除截图历史</source>
        <translation>Clear Capture History</translation>
    </message>
    <message>
        <source>删除保存的全部截图历史</source>
        <translation>Delete every capture the history keeps</translation>
    </message>
    <message>
        <source>历史记录 %1 已损坏：%2</source>
        <translation>The history entry %1 is damaged: %2</translation>
    </message>
    <message>
        <source>缺少文件 %1</source>
        <translation>the file %1 is missing</translation>
    </message>
    <message>
        <source>无法读取文件 %1</source>
        <translation>the file %1 cannot be read</translation>
    </message>
    <message>
        <source>没有历史记录 %1</source>
        <translation>There is no history entry %1</translation>
    </message>
    <message>
        <source>无法写入截图历史：%1</source>
        <translation>Cannot write the capture history: %1</translation>
    </message>
    <message>
        <source>截图历史</source>
        <translation>Capture History</translation>
    </message>
    <message>
        <source>保留张数 (0：不保存)</source>
        <translation>Captures kept (0: none)</translation>
    </message>
    <message>
        <source>保留天数 (0：不限)</source>
        <translation>Days kept (0: no limit)</translation>
    </message>
    <message>
        <source>未自动保存</source>
        <translation>Not auto-saved</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>清除历史(&amp;C)...</source>
        <translation>&amp;Clear History...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>电子邮件地址(&amp;E)</source>
        <translation>&amp;E-mail addresses</translation>
    </message>
    <message>
        <source>6 位或更多的连续数字(&amp;D)</source>
        <translation>Runs of 6 or more &amp;digits</translation>
    </message>
    <message>
        <source>正则表达式(&amp;R)：</source>
        <translation>&amp;Regular expression:</translation>
    </message>
    <message>
        <source>涂黑文字</source>
        <translation>Redact Text</translation>
    </message>
    <message>
        <source>“%1”不是有效的正则表达式。</source>
        <translation>“%1” is not a valid regular expression.</translation>
    </message>
    <message>
        <source>正在识别文字……</source>
        <translation>Reading the text...</translation>
    </message>
    <message>
        <source>拖出要识别文字的区域，按 Esc 取消。</source>
        <translation>Drag out the region whose text to read; Esc cancels.</translation>
    </message>
    <message>
        <source>识别期间图像已改变，没有添加涂黑标记。</source>
        <translation>The picture changed while its text was read; no redaction marks were added.</translation>
    </message>
    <message>
        <source>正则表达式过于复杂，无法在识别出的文字中查找。</source>
        <translation>The regular expression is too complex to search the recognised text with.</translation>
    </message>
    <message>
        <source>已添加 %1 个涂黑标记。</source>
        <translation>%1 redaction mark(s) added.</translation>
    </message>
    <message>
        <source>复制文字</source>
        <translation>Copy Text</translation>
    </message>
    <message>
        <source>复制区域中的文字</source>
        <translation>Copy Text from a Region</translation>
    </message>
    <message>
        <source>文字识别缺少语言数据 %1，请安装它。</source>
        <translation>The text recognition data for %1 is missing; please install it.</translation>
    </message>
    <message>
        <source>无法识别图像中的文字。</source>
        <translation>The text in the picture could not be read.</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>钉到屏幕上(&amp;T)	Ctrl+T</source>
        <translation>Pin &amp;to Screen	Ctrl+T</translation>
    </message>
    <message>
        <source>在一个总在最前的窗口中显示图像</source>
        <translation>Show the picture in a window that stays above the others</translation>
    </message>
    <message>
        <source>钉到屏幕上(&amp;T)</source>
        <translation>Pin &amp;to Screen</translation>
    </message>
    <message>
        <source>钉图</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>实际大小(&amp;S)</source>
        <translation>Actual &amp;Size</translation>
    </message>
    <message>
        <source>不透明度(&amp;O)</source>
        <translation>&amp;Opacity</translation>
    </message>
    <message>
        <source>按住 Ctrl 拖动：拖出为文件</source>
        <translation>Ctrl+drag: drag out as a file</translation>
    </message>
    <message>
        <source>此桌面不支持置顶</source>
        <translation>This desktop does not keep pins on top</translation>
    </message>
    <message>
        <source>关闭(&amp;X)	Esc</source>
        <translation>&amp;Close	Esc</translation>
    </message>
    <message>
        <source>关闭所有钉图(&amp;L)</source>
        <translation>Close &amp;All Pins</translation>
    </message>
    <message>
        <source>删除截图历史中保存的全部截图吗？此操作无法撤消。</source>
        <translation>Delete every capture the history keeps? This cannot be undone.</translation>
    </message>
    <message>
        <source>钉到屏幕上(&amp;P)</source>
        <translation>&amp;Pin to Screen</translation>
    </message>
</context>
</TS>
