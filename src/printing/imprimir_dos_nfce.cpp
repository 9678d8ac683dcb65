/*
 * Previews the receipt of one consumer invoice from three sources: the invoice and item rows in
 * the database, the authorised XML file those rows name, and the company record with its logo. The
 * button handler takes them in that order and stops with a message when the invoice, the file or
 * its contents cannot be had, so the preview needs a parsed document. The shared values
 * empresa_atual, serie_documento and numero_documento pick the invoice and must be set before the
 * click.
 */
#include "printing/uimprimir_dos.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/layouts/danfe_nfce.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_reader.h"
#include "forms/relatorio.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/report/row_source.h"

#include <QFile>
#include <QFileInfo>

namespace zx::printing {
namespace recibo_nfce_dos {

// One row per item of the invoice, with what the receipt reads of the customer and totals.
constexpr const char* kConsulta =
    " SELECT N.EMPRESA, N.SERIE, N.NUMERO, I.PRODUTO, I.DESCRICAO_PRODUTO, I.QUANTIDADE,"
    " I.UNIDADE_PRODUTO, I.VALOR, I.TOTAL, N.TOTAL_NOTA, N.EMISSAO,"
    " N.IDENTIFICACAO_ARQUIVO_XML_NFE, C.CNPJ_CPF, C.NOME, C.ENDERECO, C.NUMERO_ENDERECO,"
    " C.BAIRRO, CI.NOME NOME_CIDADE, CI.ESTADO, N.PROTOCOLO_ENVIO_NFE,"
    " N.VALOR_IMPOSTO_NACIONAL, N.VALOR_IMPOSTO_IMPORTACAO, N.VALOR_IMPOSTO_ESTADUAL,"
    " N.VALOR_IMPOSTO_MUNICIPAL"
    " FROM MOV_NOTA_FISCAL_VENDA N"
    " LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE"
    " AND I.NUMERO = N.NUMERO"
    " LEFT OUTER JOIN CAD_PESSOA C ON C.CADASTRO = N.CLIENTE"
    " LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = C.CIDADE"
    " WHERE N.EMPRESA = :EMPRESA AND N.SERIE = :SERIE AND N.NUMERO = :NUMERO";

// The logo picture's bytes as the layout takes them (one character per byte).
QString logo_empresa() {
    const db::Field* f = dm->qryempresa.findField("LOGO_MARCA");
    if (!f || f->isNull()) {
        return {};
    }
    const std::string bytes = f->value().asBytes();
    // The size is passed because picture bytes may include zeros, which would otherwise end the
    // string early. Latin-1 maps each byte to the character of the same number, so 0xFF becomes
    // U+00FF and nothing is lost.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace recibo_nfce_dos

void Tfrmimprimir_dos::btnnota_fiscal_consumidorClick() {
    using namespace recibo_nfce_dos;
    db::Provider provider(dm->Relatorios, "dspquery2");
    provider.setTransaction(&dm->trgeral);
    provider.setSql(kConsulta);
    provider.param("EMPRESA") = empresa_atual;
    // A series that is not a number becomes 0 here, while " 001 " becomes 1.
    provider.param("SERIE") = serie_documento.trimmed().toInt();
    provider.param("NUMERO") = numero_documento;
    db::ClientDataSet query2;
    query2.setProvider(&provider);
    query2.setPacketRecords(-1);
    query2.open();
    // The joins to items, customer and city are outer, so an invoice without items still returns a
    // row; an empty result means the invoice itself is missing.
    if (query2.isEmpty()) {
        mostra_mensagem(QStringLiteral("Nota Fiscal ") + QString::number(numero_documento) +
                        QStringLiteral(" da Série ") + serie_documento +
                        QStringLiteral(" não Encontrada. Verifique..."));
        return;
    }
    const QString arquivo_xml = query2.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").asString();
    const QString caminho = fiscal::pasta_documentos_nfe() + QStringLiteral("/Autorizada/") + arquivo_xml;
    QFile xml(caminho);
    // The empty name is tested first, since the path would then be just the folder. The file is
    // opened only when both earlier tests pass.
    if (arquivo_xml.trimmed().isEmpty() || !QFileInfo(caminho).isFile() ||
        !xml.open(QIODevice::ReadOnly)) {
        mostra_mensagem(QStringLiteral("O arquivo XML autorizado da Nota Fiscal não foi "
                                       "encontrado. Verifique...\rArquivo.: ") +
                        caminho);
        return;
    }
    fiscal::TNFe nfe;
    try {
        fiscal::TNFeR leitor(nfe);
        leitor.Leitor.AtribuiArquivo(xml.readAll().toStdString());
        if (!leitor.LeXML()) {
            // A reader that answers false is turned into an exception, so both kinds of failure
            // end in the one message below; this text is not shown.
            throw std::runtime_error("NF-e");
        }
    } catch (const std::exception&) {
        mostra_mensagem(QStringLiteral("O arquivo XML da Nota Fiscal não pôde ser lido. "
                                       "Verifique...\rArquivo.: ") +
                        caminho);
        return;
    }

    fiscal::TDadosReciboNFCe dados;
    dados.logo = logo_empresa();
    dados.nome = fiscal::campo_empresa("NOME");
    dados.endereco = fiscal::campo_empresa("ENDERECO");
    dados.numero = fiscal::campo_empresa("NUMERO");
    dados.bairro = fiscal::campo_empresa("BAIRRO");
    dados.cidade = fiscal::campo_empresa("NOME_CIDADE");
    dados.estado = fiscal::campo_empresa("ESTADO");
    dados.cnpjCpf = fiscal::campo_empresa("CNPJ_CPF");
    dados.inscricaoEstadual = fiscal::campo_empresa("INSCRICAO_ESTADUAL");
    if (const QString ambiente = fiscal::campo_empresa("AMBIENTE_NFE"); !ambiente.isEmpty()) {
        dados.ambiente = ambiente;
    }
    auto itens = forms::linhas_relatorio(query2);
    // dados only borrows the rows, so itens, and query2 which it was made from, must live until
    // ImprimeReciboNFCe returns.
    dados.itens = itens.get();
    // Always the preview: the user prints from it.
    fiscal::TZxNFeDANFeRL componente;
    componente.MostraPreview = true;
    componente.MostraStatus = false;
    fiscal::ImprimeReciboNFCe(componente, nfe, dados);
}

}  // namespace zx::printing
