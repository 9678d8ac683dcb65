#pragma once

#include <QString>

namespace zx {

// The Firebird connection text for a server data folder, from `porta_servidor` and
// `diretorio_linux`:
//   \\SERVIDOR\Dados\Sistema  -> SERVIDOR/3050:C:\Dados\Sistema
//   \\SERVIDOR\D\Sistema      -> SERVIDOR/3050:D:\Sistema
//   \\SERVIDOR\dados with diretorio_linux /srv/fb/  -> SERVIDOR/3050:/srv/fb/dados
//   C:\Sistema                -> 127.0.0.1/3050:C:\Sistema
//   /home/loja/dados          -> /home/loja/dados (a local folder: the embedded engine)
QString monta_conexao_banco_dados(const QString& pasta);

// Full database name of a file in the server data folder (DADOS.FDB, HISTORICO_SISTEMA.FDB),
// with forward slashes throughout when `diretorio_linux` is set.
QString monta_caminho_banco_dados(const QString& arquivo);

QString troca_barra_invertida(QString texto);

// The server data folder as this machine's files reach it: a local folder as it is; a folder
// \\HOST\resto at `diretorio_linux` + resto (where the server keeps it, which this machine
// sees when it is the server or mounts the share there); empty when it cannot be reached
// from here (a Windows server without `diretorio_linux`).
QString pasta_servidor_local(const QString& pasta);
// A file of the server data folder (`diretorio_servidor`) as reached from here; empty when
// the folder cannot be reached.
QString caminho_arquivo_servidor(const QString& nome);

// The till's own database lives in the server data folder beside DADOS.FDB, where the
// installation creates it; this is the name its connection opens.
inline constexpr char kArquivoBancoFrenteCaixa[] = "FRENTE_CAIXA.FDB";
QString caminho_banco_frente_caixa();

}  // namespace zx
