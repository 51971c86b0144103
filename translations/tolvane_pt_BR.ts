<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>About</name>
    <message>
        <source>About Tolvane</source>
        <translation>Sobre o Tolvane</translation>
    </message>
    <message>
        <source>Runs a command from your lists in a new terminal window, on this computer or on an SSH host.</source>
        <translation>Executa um comando das suas listas em uma nova janela de terminal, neste computador ou em um host SSH.</translation>
    </message>
    <message>
        <source>Free software under the MIT licence.</source>
        <translation>Software livre sob a licença MIT.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
</context>
<context>
    <name>DestinationListModel</name>
    <message>
        <source>This computer</source>
        <translation>Este computador</translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>ele não tem nome</translation>
    </message>
    <message>
        <source>its name is longer than %1 bytes</source>
        <translation>seu nome tem mais de %1 bytes</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>seu nome não é UTF-8 válido</translation>
    </message>
    <message>
        <source>its name starts with “-”, which ssh would take for an option</source>
        <translation>seu nome começa com “-”, que o ssh tomaria por uma opção</translation>
    </message>
    <message>
        <source>its name holds “%1”, which a host name cannot hold</source>
        <translation>seu nome contém “%1”, que um nome de host não pode conter</translation>
    </message>
    <message>
        <source>Nothing can run on this host: %1.</source>
        <translation>Nada pode ser executado neste host: %1.</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(um bloco Match pode mudar isso)</translation>
    </message>
</context>
<context>
    <name>FilterPopup</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message numerus="yes">
        <source>At most %n entries can be chosen at once.</source>
        <translation>
            <numerusform>No máximo %n entrada pode ser escolhida de uma vez.</numerusform>
            <numerusform>No máximo %n entradas podem ser escolhidas de uma vez.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Tolvane</name>
    <message>
        <source>&amp;Destination:</source>
        <translation>&amp;Destino:</translation>
    </message>
    <message>
        <source>This computer, or an SSH host from ~/.ssh/config.d: type to find one</source>
        <translation>Este computador, ou um host SSH de ~/.ssh/config.d: digite para encontrar um</translation>
    </message>
    <message>
        <source>&amp;Command:</source>
        <translation>&amp;Comando:</translation>
    </message>
    <message>
        <source>Choose a command from your lists, or type one: typing also finds the commands that hold what you type</source>
        <translation>Escolha um comando das suas listas, ou digite um: digitar também encontra os comandos que contêm o que você digita</translation>
    </message>
    <message>
        <source>Commands shown</source>
        <translation>Comandos exibidos</translation>
    </message>
    <message>
        <source>Commands for &amp;every destination</source>
        <translation>Comandos para &amp;todos os destinos</translation>
    </message>
    <message>
        <source>The commands in ~/.config/tolvane/commands.txt</source>
        <translation>Os comandos em ~/.config/tolvane/commands.txt</translation>
    </message>
    <message>
        <source>Commands for this &amp;host</source>
        <translation>Comandos para este &amp;host</translation>
    </message>
    <message>
        <source>The commands in the file named after the destination in ~/.config/tolvane</source>
        <translation>Os comandos no arquivo com o nome do destino em ~/.config/tolvane</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Run with &amp;sudo</source>
        <translation>Executar com &amp;sudo</translation>
    </message>
    <message>
        <source>&amp;X11 forwarding</source>
        <translation>Encaminhamento &amp;X11</translation>
    </message>
    <message>
        <source>Let the command open windows on this screen (SSH hosts only)</source>
        <translation>Deixar o comando abrir janelas nesta tela (somente hosts SSH)</translation>
    </message>
    <message>
        <source>&amp;Maximised window</source>
        <translation>Janela &amp;maximizada</translation>
    </message>
    <message>
        <source>&amp;Keep window open</source>
        <translation>Manter a janela a&amp;berta</translation>
    </message>
    <message>
        <source>Keep the terminal window open after the command has ended</source>
        <translation>Manter a janela do terminal aberta depois que o comando terminar</translation>
    </message>
    <message>
        <source>What the Run button will run, exactly, and what went wrong</source>
        <translation>O que o botão “Executar” vai executar, exatamente, e o que deu errado</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>S&amp;obre</translation>
    </message>
    <message>
        <source>Run the command in a new terminal window</source>
        <translation>Executar o comando em uma nova janela de terminal</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Executar</translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> e mais %n</numerusform>
            <numerusform> e mais %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Not every SSH host is listed: %1.</source>
        <translation>Nem todos os hosts SSH estão listados: %1.</translation>
    </message>
    <message>
        <source>ssh itself does not read ~/.ssh/config.d, so it knows none of these hosts: add the line “%1” at the top of ~/.ssh/config.</source>
        <translation>O próprio ssh não lê ~/.ssh/config.d, então não conhece nenhum destes hosts: adicione a linha “%1” no início de ~/.ssh/config.</translation>
    </message>
    <message numerus="yes">
        <source>ssh itself does not read the files of %n of these hosts in ~/.ssh/config.d: add the line “%1” at the top of ~/.ssh/config.</source>
        <translation>
            <numerusform>O próprio ssh não lê o arquivo de %n destes hosts em ~/.ssh/config.d: adicione a linha “%1” no início de ~/.ssh/config.</numerusform>
            <numerusform>O próprio ssh não lê os arquivos de %n destes hosts em ~/.ssh/config.d: adicione a linha “%1” no início de ~/.ssh/config.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: the last %1 lines of %2, beyond %3 entries.</source>
        <translation>Fora da lista: as últimas %1 linhas de %2, além de %3 entradas.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 holds a hidden or control character: the box would show another command than the one that runs.</source>
        <translation>Fora da lista: %1, a linha %2 contém um caractere oculto ou de controle: a caixa mostraria um comando diferente do que é executado.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 hold a hidden or control character: the box would show another command than the one that runs.</source>
        <translation>Fora da lista: %1, as linhas %2 contêm um caractere oculto ou de controle: a caixa mostraria um comando diferente do que é executado.</translation>
    </message>
    <message>
        <source>Not run: %1</source>
        <translation>Não executado: %1</translation>
    </message>
    <message>
        <source>Runs on %1 with sudo: %2</source>
        <translation>Executa em %1 com sudo: %2</translation>
    </message>
    <message>
        <source>Runs on %1: %2</source>
        <translation>Executa em %1: %2</translation>
    </message>
    <message>
        <source>No destination matches “%1”: choose one to run the command.</source>
        <translation>Nenhum destino corresponde a “%1”: escolha um para executar o comando.</translation>
    </message>
    <message>
        <source>Highlighted: %1</source>
        <translation>Destacado: %1</translation>
    </message>
    <message>
        <source>Cannot run on %1: %2.</source>
        <translation>Não é possível executar em %1: %2.</translation>
    </message>
    <message>
        <source>Too long to run (%1 bytes)</source>
        <translation>Longo demais para executar (%1 bytes)</translation>
    </message>
    <message>
        <source>Opens a shell on %1 as root</source>
        <translation>Abre um shell em %1 como root</translation>
    </message>
    <message>
        <source>Opens a shell on %1</source>
        <translation>Abre um shell em %1</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(um bloco Match pode mudar isso)</translation>
    </message>
    <message>
        <source>Which files ssh reads, and what it takes for each host, is not known: %1.</source>
        <translation>Não se sabe quais arquivos o ssh lê nem o que ele usa para cada host: %1.</translation>
    </message>
    <message>
        <source>1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>1 host em ~/.ssh/config não está na lista: o Tolvane lista um host por arquivo em ~/.ssh/config.d.</translation>
    </message>
    <message numerus="yes">
        <source>%n hosts in ~/.ssh/config are not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>
            <numerusform>%n host em ~/.ssh/config não está na lista: o Tolvane lista um host por arquivo em ~/.ssh/config.d.</numerusform>
            <numerusform>%n hosts em ~/.ssh/config não estão na lista: o Tolvane lista um host por arquivo em ~/.ssh/config.d.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>⟨%n characters not shown⟩</source>
        <translation>
            <numerusform>⟨%n caractere não mostrado⟩</numerusform>
            <numerusform>⟨%n caracteres não mostrados⟩</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: all of %1, which is larger than %2 MiB, more than any file is read.</source>
        <translation>Fora da lista: todo o %1, que tem mais de %2 MiB, mais do que se lê de um arquivo.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 is longer than the box can show (%3 characters).</source>
        <translation>Fora da lista: %1, a linha %2 é mais longa do que a caixa pode mostrar (%3 caracteres).</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 are longer than the box can show (%3 characters).</source>
        <translation>Fora da lista: %1, as linhas %2 são mais longas do que a caixa pode mostrar (%3 caracteres).</translation>
    </message>
    <message>
        <source>the command holds %1, a character that shows as nothing, as a space or as something other than what runs.</source>
        <translation>o comando contém %1, um caractere que aparece como nada, como um espaço ou como algo diferente do que é executado.</translation>
    </message>
    <message>
        <source>%1 (%2) cannot be written in this locale&apos;s encoding, %3.</source>
        <translation>%1 (%2) não pode ser escrito na codificação desta localidade, %3.</translation>
    </message>
    <message>
        <source>%1 (%2) is written in this locale&apos;s encoding, %3, with a byte of ASCII punctuation, which a shell on the host that reads bytes would run as that punctuation.</source>
        <translation>%1 (%2) é escrito na codificação desta localidade, %3, com um byte de pontuação ASCII, que um shell no host que lê bytes executaria como essa pontuação.</translation>
    </message>
    <message>
        <source>Does not run on %1: %2</source>
        <translation>Não é executado em %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Run on %n</source>
        <translation>
            <numerusform>&amp;Executar em %n</numerusform>
            <numerusform>&amp;Executar em %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n destinations</source>
        <translation>
            <numerusform>%n destino</numerusform>
            <numerusform>%n destinos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long to run on %n destinations</source>
        <translation>
            <numerusform>Longo demais para executar em %n destino</numerusform>
            <numerusform>Longo demais para executar em %n destinos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing reads standard output: %n of its lines were dropped.</source>
        <translation>
            <numerusform>Nada lê a saída padrão: %n de suas linhas foi descartada.</numerusform>
            <numerusform>Nada lê a saída padrão: %n de suas linhas foram descartadas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading SSH hosts…</source>
        <translation>Lendo os hosts SSH…</translation>
    </message>
    <message>
        <source>Reading 1 SSH host…</source>
        <translation>Lendo 1 host SSH…</translation>
    </message>
    <message numerus="yes">
        <source>Reading %Ln SSH hosts…</source>
        <translation>
            <numerusform>Lendo %Ln host SSH…</numerusform>
            <numerusform>Lendo %Ln hosts SSH…</numerusform>
        </translation>
    </message>
</context>
</TS>
