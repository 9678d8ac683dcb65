#pragma once
// Files, folders and processes the windows share: opening a file with the desktop's program,
// ending a program's processes, the network state, running a program and waiting, file dates,
// copies, and the program's and the companies' folders.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace zx {

// Stand-ins the tests replace. Unset, each does what the desktop does.
// Opens a file with the desktop's program for it; false when it could not.
inline std::function<bool(const QString& arquivo)> abridor_arquivo_desktop;
// Starts a program (never through a shell) without waiting; false when it did not start.
inline std::function<bool(const QString& programa, const QStringList& argumentos)>
    executor_programa;
// Whether the machine is on a network.
inline std::function<bool()> sonda_conexao_internet;
// How long executa_programa_aguardando waits before it ends the program.
inline int tempo_limite_programa_ms = 10 * 60 * 1000;

// Opens the file with its program; on failure shows the reason in an "Anexos" error box.
void abre_arquivo_anexo(const QString& arquivo);
// The file could not be opened for want of a program: what it is and where it was written.
QString mensagem_sem_programa(const QString& arquivo);
// The shell's text for its error code (file not found, no association ...); empty for others.
QString mensagem_erro_shell(int codigo);
bool inicia_programa(const QString& programa, const QStringList& argumentos);
// Ends the user's processes of that program ("thunderbird.exe" also finds "thunderbird"),
// matched by file name or full path without regard to case. False when none matched.
bool encerra_processo(const QString& programa);
bool verifica_conexao_internet();
// Runs the command line (split as a shell would, but without one) and waits at most
// tempo_limite_programa_ms; true when it started.
bool executa_programa_aguardando(const QString& linha_comando);
// dd/mm/yyyy hh:mm:ss of the last change; empty when the file is missing.
QString obtem_data_arquivo(const QString& arquivo);
bool altera_data_arquivo(const QString& arquivo, const QDateTime& data);
// Copies the files of `origem` that match and whose date differs from the destination's.
// Mode "Arquivo": the file named `mascara`; else files whose extension is characters 2 to 5
// of the mask ("*.xml"). `espera_ms` passes before each copy. A copy that fails throws
// std::runtime_error; the files copied before it stay.
void copia_arquivos_alterados(const QString& modo, const QString& mascara, const QString& origem,
                              int espera_ms, const QString& destino);

// The program's folder, and its Temp folder with a final "/".
QString obtem_diretorio_programa();
QString obtem_diretorio_temp();
// Where windows leave files for one another (the boletos saved for a mail, …): the
// workstation's temporary folder when set, else the program's Temp; no final "/".
QString pasta_temporaria_programa();
// The user's own scratch folder (owner only), created when missing, with a final "/".
QString obtem_diretorio_temp_usuario();
// Server data folder + "/DF-e/Empresa_nnn/".
QString obtem_diretorio_dfe_empresa();
// A folder name from outside data (a supplier's): only letters, digits, blank, ".", "-" and
// "_", never "." or ".." alone.
QString limpa_nome_pasta(const QString& nome);
QString monta_caminho_xml_compra(const QString& chave, const QString& pasta_fornecedor);
// Creates each level of the company's purchase-XML folder, filling diretorio_xml_compra;
// a level that cannot be made shows the system's message and aborts.
void cria_diretorio_xml_compra(const QString& pasta_fornecedor, const QString& periodo);
inline QString diretorio_xml_compra;
// Writes the text as one WIN1252 line ended by CR LF; throws std::runtime_error on failure.
QString grava_texto_arquivo(const QString& texto, const QString& arquivo);
bool verifica_caminho_sem_extensao(const QString& caminho);
QString inclui_barra_final(const QString& caminho);
// Copies (overwriting); a destination without an extension is a folder. The source is
// deleted only after a copy that succeeded. Throws std::runtime_error when the copy fails.
void copia_arquivo(const QString& origem, const QString& destino, bool exclui_origem,
                   bool remove_pasta_vazia);
// Copies onto exactly that file path, whatever its name looks like (a name a user chose),
// creating its folders and replacing a file there. Throws std::runtime_error when it fails.
void copia_arquivo_para(const QString& origem, const QString& arquivo);
bool verifica_diretorio_vazio(const QString& pasta);
// Removes the empty folders of the tree, deepest first; files and the folders above them stay.
void remove_arvore_diretorios(const QString& pasta);

// Shows an address or a file in the program's browser window (set at start-up).
inline std::function<void(const QString&)> mostra_navegador;
void abre_navegador(const QString& endereco);

}  // namespace zx
