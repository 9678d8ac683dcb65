#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

namespace zx::report {
class RowSource;
class MemoryRowSource;
}  // namespace zx::report

namespace zx::fiscal {

class TNFe;

// What the consumer receipt prints besides the authorised NF-e: the company row and the
// invoice's item rows (columns PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE, UNIDADE_PRODUTO, VALOR,
// TOTAL, TOTAL_NOTA, EMISSAO, IDENTIFICACAO_ARQUIVO_XML_NFE, CNPJ_CPF, NOME, ENDERECO,
// NUMERO_ENDERECO, BAIRRO, NOME_CIDADE, ESTADO, PROTOCOLO_ENVIO_NFE and the four
// VALOR_IMPOSTO_... columns).
struct TDadosReciboNFCe {
    QString logo;  // file name or image bytes; empty: no logo band
    QString nome, endereco, numero, bairro, cidade, estado, cnpjCpf, inscricaoEstadual;
    QString ambiente = QStringLiteral("Produção");  // or "Homologação"
    report::RowSource* itens = nullptr;
};

// The consultation settings of the NFC-e QR code (the taxpayer's security code is issued by
// the state authority: a setting, never a constant of the program).
struct TConfiguracaoQRCodeNFCe {
    QString urlProducao = QStringLiteral("https://www.fazenda.pr.gov.br/nfce/qrcode?");
    QString urlHomologacao =
        QStringLiteral("https://www.homologacao.nfce.fazenda.pr.gov.br/nfce/qrcode?");
    QString urlConsulta = QStringLiteral("http://www.nfe.fazenda.gov.br/portal/consulta.aspx?");
    QString idToken, csc;  // production
    QString idTokenHomologacao = QStringLiteral("000001");
    QString sufixoTokenHomologacao = QStringLiteral("ZXHM");
};

// The QR code text: the one the signed document carries when it has one; otherwise built by
// the version 1.00 rule from the document and the settings.
QString TextoQRCodeNFCe(const TNFe& nfe, const TDadosReciboNFCe& dados,
                        const TConfiguracaoQRCodeNFCe& cfg, const QDateTime& agora);

// The item rows of the receipt taken from the NF-e itself, for documents that are not in the
// database (the DANFE component prints an NFC-e this way).
std::unique_ptr<report::MemoryRowSource> ItensReciboDaNFe(const TNFe& nfe);
TDadosReciboNFCe DadosReciboDaNFe(const TNFe& nfe);

}  // namespace zx::fiscal

namespace zx::fiscal {

class TZxNFeDANFeRL;

// The consumer receipt of an NFC-e from the invoice's rows (screen or printer, or one PDF).
void ImprimeReciboNFCe(TZxNFeDANFeRL& componente, const TNFe& nfe, const TDadosReciboNFCe& dados);
void GravaPDFReciboNFCe(TZxNFeDANFeRL& componente, const TNFe& nfe, const TDadosReciboNFCe& dados,
                        const QString& arquivo);

}  // namespace zx::fiscal
