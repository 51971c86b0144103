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
        <source>Free software under the MIT licence.</source>
        <translation>基于 MIT 许可证的自由软件。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
</context>
<context>
    <name>DestinationListModel</name>
    <message>
        <source>This computer</source>
        <translation>本机</translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>它没有名称</translation>
    </message>
    <message>
        <source>its name is longer than %1 bytes</source>
        <translation>其名称超过 %1 字节</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>其名称不是有效的 UTF-8</translation>
    </message>
    <message>
        <source>its name starts with “-”, which ssh would take for an option</source>
        <translation>其名称以“-”开头，ssh 会将其视为选项</translation>
    </message>
    <message>
        <source>its name holds “%1”, which a host name cannot hold</source>
        <translation>其名称包含“%1”，主机名不能包含该字符</translation>
    </message>
    <message>
        <source>Nothing can run on this host: %1.</source>
        <translation>无法在此主机上运行任何内容：%1。</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>（Match 块可能会改变这一点）</translation>
    </message>
</context>
<context>
    <name>FilterPopup</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message numerus="yes">
        <source>At most %n entries can be chosen at once.</source>
        <translation>
            <numerusform>一次最多可选择 %n 项。</numerusform>
        </translation>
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
        <source>Runs on %1 with sudo: %2</source>
        <translation>将在 %1 上以 sudo 运行：%2</translation>
    </message>
    <message>
        <source>Runs on %1: %2</source>
        <translation>将在 %1 上运行：%2</translation>
    </message>
    <message>
        <source>No destination matches “%1”: choose one to run the command.</source>
        <translation>没有与“%1”匹配的目标：请选择一个目标来运行命令。</translation>
    </message>
    <message>
        <source>Highlighted: %1</source>
        <translation>已突出显示：%1</translation>
    </message>
    <message>
        <source>Cannot run on %1: %2.</source>
        <translation>无法在 %1 上运行：%2。</translation>
    </message>
    <message>
        <source>Too long to run (%1 bytes)</source>
        <translation>太长，无法运行（%1 字节）</translation>
    </message>
    <message>
        <source>Opens a shell on %1 as root</source>
        <translation>以 root 身份在 %1 上打开 shell</translation>
    </message>
    <message>
        <source>Opens a shell on %1</source>
        <translation>在 %1 上打开 shell</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>（Match 块可能会改变这一点）</translation>
    </message>
    <message>
        <source>Which files ssh reads, and what it takes for each host, is not known: %1.</source>
        <translation>无法得知 ssh 读取哪些文件，以及它对每个主机采用什么设置：%1。</translation>
    </message>
    <message>
        <source>1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>~/.ssh/config 中有 1 个主机未列出：Tolvane 按 ~/.ssh/config.d 中的每个文件列出一个主机。</translation>
    </message>
    <message numerus="yes">
        <source>%n hosts in ~/.ssh/config are not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>
            <numerusform>~/.ssh/config 中有 %n 个主机未列出：Tolvane 按 ~/.ssh/config.d 中的每个文件列出一个主机。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>⟨%n characters not shown⟩</source>
        <translation>
            <numerusform>⟨%n 个字符未显示⟩</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: all of %1, which is larger than %2 MiB, more than any file is read.</source>
        <translation>未列入列表：整个 %1，它大于 %2 MiB，超过任何文件的读取上限。</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 is longer than the box can show (%3 characters).</source>
        <translation>未列入列表：%1 的第 %2 行超出了列表能显示的长度（%3 个字符）。</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 are longer than the box can show (%3 characters).</source>
        <translation>未列入列表：%1 的第 %2 行超出了列表能显示的长度（%3 个字符）。</translation>
    </message>
    <message>
        <source>the command holds %1, a character that shows as nothing, as a space or as something other than what runs.</source>
        <translation>命令含有 %1，该字符显示为空、显示为空格，或显示的与实际运行的不同。</translation>
    </message>
    <message>
        <source>%1 (%2) cannot be written in this locale&apos;s encoding, %3.</source>
        <translation>%1（%2）无法用此区域设置的编码 %3 写出。</translation>
    </message>
    <message>
        <source>%1 (%2) is written in this locale&apos;s encoding, %3, with a byte of ASCII punctuation, which a shell on the host that reads bytes would run as that punctuation.</source>
        <translation>%1（%2）在此区域设置的编码 %3 中含有一个 ASCII 标点字节，主机上按字节读取的 shell 会把它当作该标点执行。</translation>
    </message>
    <message>
        <source>Does not run on %1: %2</source>
        <translation>不在 %1 上运行：%2</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Run on %n</source>
        <translation>
            <numerusform>在 %n 个目标上运行(&amp;R)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n destinations</source>
        <translation>
            <numerusform>%n 个目标</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long to run on %n destinations</source>
        <translation>
            <numerusform>太长，无法在 %n 个目标上运行</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing reads standard output: %n of its lines were dropped.</source>
        <translation>
            <numerusform>没有程序读取标准输出：已丢弃其中 %n 行。</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading SSH hosts…</source>
        <translation>正在读取 SSH 主机…</translation>
    </message>
    <message>
        <source>Reading 1 SSH host…</source>
        <translation>正在读取 1 个 SSH 主机…</translation>
    </message>
    <message numerus="yes">
        <source>Reading %Ln SSH hosts…</source>
        <translation>
            <numerusform>正在读取 %Ln 个 SSH 主机…</numerusform>
        </translation>
    </message>
</context>
</TS>
