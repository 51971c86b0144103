<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
  <context>
    <name>About</name>
    <message>
      <source>About Tolvane</source>
      <translation>关于 Tolvane</translation>
    </message>
    <message>
      <source>Runs a command from your lists in a new terminal window, on this computer or on an SSH host.</source>
      <translation>在新的终端窗口中运行您列表中的命令，可在本机或 SSH 主机上运行。</translation>
    </message>
    <message>
      <source>Version 0.1.0</source>
      <translation>版本 0.1.0</translation>
    </message>
    <message>
      <source>Free software under the MIT licence.</source>
      <translation>基于 MIT 许可证的自由软件。</translation>
    </message>
  </context>
  <context>
    <name>DestinationListModel</name>
    <message>
      <source>This computer</source>
      <translation>本机</translation>
    </message>
  </context>
  <context>
    <name>FilterPopup</name>
    <message>
      <source>%1 of %2</source>
      <translation>%1 / %2</translation>
    </message>
  </context>
  <context>
    <name>Tolvane</name>
    <message>
      <source>&amp;Destination:</source>
      <translation>目标(&amp;D):</translation>
    </message>
    <message>
      <source>This computer, or an SSH host from ~/.ssh/config.d: type to find one</source>
      <translation>本机，或 ~/.ssh/config.d 中的 SSH 主机：输入文字即可查找</translation>
    </message>
    <message>
      <source>&amp;Command:</source>
      <translation>命令(&amp;C):</translation>
    </message>
    <message>
      <source>Choose a command from your lists, or type one: typing also finds the commands that hold what you type</source>
      <translation>从您的列表中选择命令，或自行输入：输入时也会找出包含所输入文字的命令</translation>
    </message>
    <message>
      <source>Commands shown</source>
      <translation>显示的命令</translation>
    </message>
    <message>
      <source>Commands for &amp;every destination</source>
      <translation>所有目标的命令(&amp;E)</translation>
    </message>
    <message>
      <source>The commands in ~/.config/tolvane/commands.txt</source>
      <translation>~/.config/tolvane/commands.txt 中的命令</translation>
    </message>
    <message>
      <source>Commands for this &amp;host</source>
      <translation>此主机的命令(&amp;H)</translation>
    </message>
    <message>
      <source>The commands in the file named after the destination in ~/.config/tolvane</source>
      <translation>~/.config/tolvane 中以目标命名的文件里的命令</translation>
    </message>
    <message>
      <source>Options</source>
      <translation>选项</translation>
    </message>
    <message>
      <source>Run with &amp;sudo</source>
      <translation>使用 sudo 运行(&amp;S)</translation>
    </message>
    <message>
      <source>&amp;X11 forwarding</source>
      <translation>X11 转发(&amp;X)</translation>
    </message>
    <message>
      <source>Let the command open windows on this screen (SSH hosts only)</source>
      <translation>允许命令在此屏幕上打开窗口（仅限 SSH 主机）</translation>
    </message>
    <message>
      <source>&amp;Maximised window</source>
      <translation>最大化窗口(&amp;M)</translation>
    </message>
    <message>
      <source>&amp;Keep window open</source>
      <translation>保持窗口打开(&amp;K)</translation>
    </message>
    <message>
      <source>Keep the terminal window open after the command has ended</source>
      <translation>命令结束后保持终端窗口打开</translation>
    </message>
    <message>
      <source>What the Run button will run, exactly, and what went wrong</source>
      <translation>“运行”按钮将确切运行的内容，以及出错的原因</translation>
    </message>
    <message>
      <source>&amp;About</source>
      <translation>关于(&amp;A)</translation>
    </message>
    <message>
      <source>Run the command in a new terminal window</source>
      <translation>在新的终端窗口中运行命令</translation>
    </message>
    <message>
      <source>&amp;Run</source>
      <translation>运行(&amp;R)</translation>
    </message>
    <message numerus="yes">
      <source> and %n more</source>
      <translation>
        <numerusform>，另有 %n 行</numerusform>
      </translation>
    </message>
    <message>
      <source>Not every SSH host is listed: %1.</source>
      <translation>未列出所有 SSH 主机：%1。</translation>
    </message>
    <message>
      <source>ssh itself does not read ~/.ssh/config.d, so it knows none of these hosts: add the line “%1” at the top of ~/.ssh/config.</source>
      <translation>ssh 本身不读取 ~/.ssh/config.d，因此不知道这些主机：请在 ~/.ssh/config 的开头添加一行“%1”。</translation>
    </message>
    <message numerus="yes">
      <source>ssh itself does not read the files of %n of these hosts in ~/.ssh/config.d: add the line “%1” at the top of ~/.ssh/config.</source>
      <translation>
        <numerusform>ssh 本身不读取 ~/.ssh/config.d 中其中 %n 个主机的文件：请在 ~/.ssh/config 的开头添加一行“%1”。</numerusform>
      </translation>
    </message>
    <message>
      <source>Left out of the list: the last %1 lines of %2, beyond %3 entries.</source>
      <translation>未列入列表：%2 的最后 %1 行，超出了 %3 个条目。</translation>
    </message>
    <message>
      <source>Left out of the list: %1, line %2 holds a hidden or control character: the box would show another command than the one that runs.</source>
      <translation>未列入列表：%1 的第 %2 行含有隐藏字符或控制字符：列表显示的命令将与实际运行的不同。</translation>
    </message>
    <message>
      <source>Left out of the list: %1, lines %2 hold a hidden or control character: the box would show another command than the one that runs.</source>
      <translation>未列入列表：%1 的第 %2 行含有隐藏字符或控制字符：列表显示的命令将与实际运行的不同。</translation>
    </message>
    <message>
      <source>Not run: %1</source>
      <translation>未运行：%1</translation>
    </message>
    <message>
      <source>(no command)</source>
      <translation>（无命令）</translation>
    </message>
    <message>
      <source>⟨and %1 more characters⟩</source>
      <translation>⟨还有 %1 个字符⟩</translation>
    </message>
    <message>
      <source>Runs on %1 with sudo: %2</source>
      <translation>将在 %1 上以 sudo 运行：%2</translation>
    </message>
    <message>
      <source>Runs on %1: %2</source>
      <translation>将在 %1 上运行：%2</translation>
    </message>
  </context>
</TS>
