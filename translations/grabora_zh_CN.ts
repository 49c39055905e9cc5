<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CliTexts</name>
    <message>
        <source>unknown option %1</source>
        <translation>未知选项 %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 需要一个值</translation>
    </message>
    <message>
        <source>--rect takes L,T,R,B with L &lt; R and T &lt; B, not &apos;%1&apos;</source>
        <translation>--rect 需要 L,T,R,B，且 L &lt; R、T &lt; B，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--delay takes milliseconds from 0 to %1, not &apos;%2&apos;</source>
        <translation>--delay 需要 0 到 %1 之间的毫秒数，而不是 &apos;%2&apos;</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; (jpg png24 png8 bmp24 bmp8 bmp4 gif)</source>
        <translation>未知格式 &apos;%1&apos; (jpg png24 png8 bmp24 bmp8 bmp4 gif)</translation>
    </message>
    <message>
        <source>--set takes NAME=VALUE, not &apos;%1&apos;</source>
        <translation>--set 需要 NAME=VALUE，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>give either --full or --rect L,T,R,B</source>
        <translation>请给出 --full 或 --rect L,T,R,B 之一</translation>
    </message>
    <message>
        <source>no output file: give -o OUTPUT</source>
        <translation>没有输出文件：请给出 -o OUTPUT</translation>
    </message>
    <message>
        <source>cannot tell the format of &apos;%1&apos; from its ending: add --format</source>
        <translation>无法从扩展名判断 &apos;%1&apos; 的格式：请加上 --format</translation>
    </message>
    <message>
        <source>cannot open the X display %1</source>
        <translation>无法打开 X 显示 %1</translation>
    </message>
    <message>
        <source>cannot read the screen: %1</source>
        <translation>无法读取屏幕：%1</translation>
    </message>
    <message>
        <source>the rectangle lies outside the %1x%2 screen</source>
        <translation>该矩形位于 %1x%2 的屏幕之外</translation>
    </message>
    <message>
        <source>info takes exactly one FILE</source>
        <translation>info 只接受一个 FILE</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>没有给出命令</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>未知选项 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>未知命令 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>next-name takes exactly one NAME</source>
        <translation>next-name 只接受一个 NAME</translation>
    </message>
    <message>
        <source>next-name needs a NAME that is not empty</source>
        <translation>next-name 需要一个非空的 NAME</translation>
    </message>
    <message>
        <source>%1 must be %2 to %3 (got %4)</source>
        <translation>%1 必须在 %2 到 %3 之间 (给出的是 %4)</translation>
    </message>
    <message>
        <source>cannot open the stamp</source>
        <translation>无法打开图案</translation>
    </message>
    <message>
        <source>cannot open the stamp&apos;s mask</source>
        <translation>无法打开图案的遮罩文件</translation>
    </message>
    <message>
        <source>cannot open the stamp&apos;s picture</source>
        <translation>无法打开图案的图像文件</translation>
    </message>
    <message>
        <source>--stamp takes X,Y,PATH with whole-number X and Y, not &apos;%1&apos;</source>
        <translation>--stamp 需要 X,Y,PATH，X 和 Y 为整数，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no input file</source>
        <translation>没有输入文件</translation>
    </message>
    <message>
        <source>give either -o OUTPUT or --outdir DIR</source>
        <translation>请给出 -o OUTPUT 或 --outdir DIR 之一</translation>
    </message>
    <message>
        <source>several inputs need --outdir DIR</source>
        <translation>多个输入文件需要 --outdir DIR</translation>
    </message>
    <message>
        <source>grabora-cli: %1. Try &apos;grabora-cli --help&apos;.</source>
        <translation>grabora-cli: %1。请尝试 &apos;grabora-cli --help&apos;。</translation>
    </message>
    <message>
        <source>no X display and no Wayland session (neither DISPLAY nor WAYLAND_DISPLAY is set)</source>
        <translation>没有 X 显示，也没有 Wayland 会话 (DISPLAY 和 WAYLAND_DISPLAY 均未设置)</translation>
    </message>
    <message>
        <source>grabora-cli: cannot draw the caption: %1</source>
        <translation>grabora-cli: 无法绘制说明文字：%1</translation>
    </message>
    <message>
        <source>no text engine module found beside the program</source>
        <translation>在程序旁边找不到文字引擎模块</translation>
    </message>
    <message>
        <source>the text engine module could not be loaded</source>
        <translation>无法载入文字引擎模块</translation>
    </message>
    <message>
        <source>%1: no text engine in the module</source>
        <translation>%1: 模块中没有文字引擎</translation>
    </message>
    <message>
        <source>%1: no mark painter in the module</source>
        <translation>%1: 模块中没有标记绘制器</translation>
    </message>
    <message>
        <source>grabora-cli: cannot draw the marks: %1</source>
        <translation>grabora-cli: 无法绘制标记：%1</translation>
    </message>
    <message>
        <source>grabora-cli: cannot read the stored settings: %1</source>
        <translation>grabora-cli: 无法读取保存的设置：%1</translation>
    </message>
    <message>
        <source>%1 is not installed beside the program</source>
        <translation>程序旁边没有安装 %1</translation>
    </message>
    <message>
        <source>%1 could not be loaded</source>
        <translation>无法加载 %1</translation>
    </message>
    <message>
        <source>--lang needs a value</source>
        <translation>--lang 需要一个值</translation>
    </message>
    <message>
        <source>--lang must be eng, chi_sim or eng+chi_sim, not &apos;%1&apos;</source>
        <translation>--lang 必须是 eng、chi_sim 或 eng+chi_sim，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>ocr takes one FILE and --lang, not &apos;%1&apos;</source>
        <translation>ocr 只接受一个 FILE 和 --lang，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>ocr needs a FILE</source>
        <translation>ocr 需要一个 FILE</translation>
    </message>
    <message>
        <source>history export takes ID OUTPUT</source>
        <translation>history export 需要 ID OUTPUT</translation>
    </message>
    <message>
        <source>unknown history command &apos;%1&apos; (give none to list, or export)</source>
        <translation>未知的 history 命令 &apos;%1&apos; (不给出命令即列出，或使用 export)</translation>
    </message>
    <message>
        <source>Usage:
  grabora-cli process INPUT... (-o OUTPUT | --outdir DIR) [--format FMT] [--set NAME=VALUE]...
          [--from-settings] [--stamp X,Y,PATH]... [--caption TEXT] [--markup FILE]
  grabora-cli capture (--full | --rect L,T,R,B) [--delay MS] -o OUTPUT [--format FMT] [--set NAME=VALUE]...
  grabora-cli info FILE
  grabora-cli next-name NAME
  grabora-cli ocr FILE [--lang eng|chi_sim|eng+chi_sim]
  grabora-cli history
  grabora-cli history export ID OUTPUT [--format FMT] [--set NAME=VALUE]... [--markup FILE]
  grabora-cli --help | -h
  grabora-cli --version

INPUT is read by its ending: .jpg .png .bmp .pcx .tif .gif (any case).
FMT is one of jpg png24 png8 bmp24 bmp8 bmp4 gif; without it the output&apos;s ending decides
(jpg/jpeg: jpg, png: png24, bmp: bmp24, gif: gif).
NAME is an option&apos;s stored value name (Resize, Type, Width, Height, Sharpen, Value, DGamma,
BackColor, ...); options start from their defaults, or from your stored settings with
--from-settings.
--stamp places the stamp entry PATH (name.bmp beside name.bmm and, if any, name.bmc)
centred on pixel X,Y of the processed picture; several are drawn in order. A bare name
such as pointer.bmp is also looked for among the stamps shipped with Grabora.
--caption adds TEXT in a strip below the picture, set by the Font options
(--set Size=11 --set Bold=1 --set Italic=1 --set Align=0|1|2 --set Name=FACE).
--markup draws the marks of FILE (JSON: arrows, shapes, text, redaction, ...; see
grabora-cli(1)) over the finished picture, after the effects, stamps and caption.
capture reads the screen after MS milliseconds, all of it or the rectangle L,T,R,B (right
and bottom exclusive, cut at the screen&apos;s edges), and writes it through the same effects
as process. It reads the X display in DISPLAY or, in a Wayland session, the compositor&apos;s
screen copy where it offers one, else it asks the desktop&apos;s screenshot portal.
ocr prints the text it reads in FILE, in English and simplified Chinese unless --lang
names one of them.
history lists the captures Grabora kept (id, time, size, the file auto-save wrote), newest
first; history export writes one through the effects with its kept options (--set changes
them) and its marks (--markup draws FILE&apos;s instead).

Exit status: 0 success, 1 a file could not be read or written, 2 a wrong command line.
</source>
        <translation>用法:
  grabora-cli process INPUT... (-o OUTPUT | --outdir DIR) [--format FMT] [--set NAME=VALUE]...
          [--from-settings] [--stamp X,Y,PATH]... [--caption TEXT] [--markup FILE]
  grabora-cli capture (--full | --rect L,T,R,B) [--delay MS] -o OUTPUT [--format FMT] [--set NAME=VALUE]...
  grabora-cli info FILE
  grabora-cli next-name NAME
  grabora-cli ocr FILE [--lang eng|chi_sim|eng+chi_sim]
  grabora-cli history
  grabora-cli history export ID OUTPUT [--format FMT] [--set NAME=VALUE]... [--markup FILE]
  grabora-cli --help | -h
  grabora-cli --version

INPUT 按其扩展名读取: .jpg .png .bmp .pcx .tif .gif (不区分大小写)。
FMT 为 jpg png24 png8 bmp24 bmp8 bmp4 gif 之一；不给出时由输出文件的扩展名决定
(jpg/jpeg: jpg, png: png24, bmp: bmp24, gif: gif)。
NAME 是选项保存时的值名 (Resize, Type, Width, Height, Sharpen, Value, DGamma,
BackColor, ...)；选项从默认值开始，使用 --from-settings 时从您保存的设置开始。
--stamp 把图案项 PATH (name.bmp，旁边有 name.bmm，如有还有 name.bmc) 放在处理后
图像的像素 X,Y 处 (居中)；多个图案按顺序绘制。像 pointer.bmp 这样的单独名称也会在
Grabora 自带的图案中查找。
--caption 在图像下方的条带中添加说明文字 TEXT，由字体选项设置
(--set Size=11 --set Bold=1 --set Italic=1 --set Align=0|1|2 --set Name=FACE)。
--markup 把 FILE 中的标记 (JSON：箭头、形状、文字、遮盖等；见 grabora-cli(1))
画在完成的图像上，在效果、图案和说明文字之后。
capture 在 MS 毫秒后读取屏幕，整个屏幕或矩形 L,T,R,B (不含右边和下边，超出屏幕
的部分被裁去)，并用与 process 相同的效果写出。它读取 DISPLAY 所指的 X 显示，在 Wayland
会话中则使用混成器提供的屏幕复制，没有时请求桌面的截图门户。
ocr 打印它在 FILE 中识别出的文字，默认识别英文和简体中文，--lang 可只选其中一种。
history 列出 Grabora 保存的截图 (编号、时间、尺寸、自动保存写入的文件)，最新的在前；
history export 把其中一张以保存的选项 (可用 --set 更改) 和标记 (--markup 改用 FILE 中的标记)
经过效果处理后写出。

退出状态: 0 成功，1 文件无法读取或写入，2 命令行有误。
</translation>
    </message>
</context>
</TS>
