#pragma once
// The workstation's start-up configuration: the INI file zentorix.ini, the server data folder
// and its database files, the till's off-line marker, and the automatic program update.

#include <QString>

namespace zx {

// The INI file in use: `arquivo_ini` when set (a command-line option or ZX_INI for tests),
// else zentorix.ini in the program's folder.
inline QString arquivo_ini;
QString caminho_arquivo_ini();

// The company's folder for mass-mail attachments (key Pasta_Anexos_Mala_Direta); empty: the
// company's folder under the server data folder.
inline QString pasta_anexos_mala_direta;

// Reads the INI file, locates the server folder and checks the database files. False when
// the program must end (the reason was already shown).
bool carrega_configuracao_inicial();
// A start-up fault said on standard error too, for whoever started the program from a shell.
void avisa_terminal(const QString& texto);

// Offers the newer program file, then the newer report library, of the server's Upgrade
// folder. False when the program
// must end (the updater was started, or the update was refused).
bool verifica_atualizacao_automatica();

// "Atualizar", "Cancelar" or empty (same date, or no copy).
QString compara_versao_arquivo(const QString& instalado, const QString& copia);

// Starts the outside updater of the server's Upgrade folder (through the process hook) with
// the mode ("Atualizar" or "Download") and the program's path; in "Download" mode the server
// folder of the update package follows. The program must end afterwards in every case.
void executa_atualizador(const QString& modo, const QString& diretorio_ftp = {});

// Writes `diretorio_servidor` as the key Servidor; errors are ignored.
void grava_servidor_ini();
// Writes the key Usuario_padrao; errors are ignored.
void grava_usuario_padrao_ini(int usuario);

// Joins a file name to a server or program folder with the folder's own separator.
QString junta_caminho(const QString& pasta, const QString& arquivo);
// A folder named \\HOST\... lies on a database server: its files are not visible here.
bool pasta_em_servidor(const QString& pasta);

}  // namespace zx
