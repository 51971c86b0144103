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
      <source>Version 0.1.0</source>
      <translation>Versão 0.1.0</translation>
    </message>
    <message>
      <source>Free software under the MIT licence.</source>
      <translation>Software livre sob a licença MIT.</translation>
    </message>
  </context>
  <context>
    <name>DestinationListModel</name>
    <message>
      <source>This computer</source>
      <translation>Este computador</translation>
    </message>
  </context>
  <context>
    <name>FilterPopup</name>
    <message>
      <source>%1 of %2</source>
      <translation>%1 de %2</translation>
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
      <source>(no command)</source>
      <translation>(nenhum comando)</translation>
    </message>
    <message>
      <source>⟨and %1 more characters⟩</source>
      <translation>⟨e mais %1 caracteres⟩</translation>
    </message>
    <message>
      <source>Runs on %1 with sudo: %2</source>
      <translation>Executa em %1 com sudo: %2</translation>
    </message>
    <message>
      <source>Runs on %1: %2</source>
      <translation>Executa em %1: %2</translation>
    </message>
  </context>
</TS>
