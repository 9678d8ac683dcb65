#pragma once
// Received NF-e: the register of the documents the national distribution hands to the
// company's CNPJ (MOV_REGISTRO_NF_DESTINADA through Tdm.cdsregistro_nf_destinada), the
// recipient's manifestation on them and the download of their full XML, all through ZxDFe.

#include <QString>

#include <functional>

namespace zx::fiscal {

// The file the last download wrote.
inline QString caminho_arquivo_auxiliar;
// The download's pauses while the authority prepares the full XML. Unset: the interface keeps
// running for that long. Tests put a recorder in its place.
inline std::function<void(int ms)> espera_download_xml;

QString descreve_evento_manifestacao(int tipo);
QString descreve_situacao_manifestacao(int tipo);
QString descreve_tipo_xml_dfe(int tipo);
QString descreve_situacao_nfe_dfe(int situacao);
QString descreve_tipo_nota_dfe(int tipo);

// A query by access key, or for the documents after an NSU: the one of the date's first stored
// document, the given NSU, else the last stored one. Stores each new document and reports
// through messages; always false.
bool consulta_distribuicao_dfe(const QString& chave, const QString& nsu, const QString& data);
QString obtem_nsu_inicial_distribuicao(const QString& nsu, const QString& data);
// Why nothing vouches for a full document received in this run under `nsu` (its signature, its
// certificate's chain to a trusted root, its protocol), as the query told it; empty when it
// verified, is a summary or did not arrive in this run.
QString aviso_assinatura_distribuida(const QString& nsu);
QString obtem_ultimo_nsu_distribuicao();
// Applies the register's pending rows in one transaction; false (rolled back) when refused.
bool grava_registros_nf_destinada();

// Event types 3 (confirmation) to 6 (operation not performed); the justification goes with 6.
void envia_manifestacao_destinatario(const QString& chave, int tipo, bool mostra_resultado,
                                     const QString& justificativa);
int obtem_lote_manifestacao();
// Acknowledges a pending key, waits for its full XML and writes it to the company's DF-e folder
// as the key's 44 digits + "-nfe.xml" (kept in caminho_arquivo_auxiliar).
bool baixa_xml_completo_nfe(const QString& chave);

}  // namespace zx::fiscal
