#include "printing/uimprimir_dos.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "fiscal/layouts/danfe_nfce.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_reader.h"
#include "platform/db/statement.h"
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

QVariant variante(const db::Value& v) {
    switch (v.type()) {
    case db::Value::Type::Null: return {};
    case db::Value::Type::Integer: return QVariant::fromValue<qlonglong>(v.asInt64());
    case db::Value::Type::Double: return v.asDouble();
    case db::Value::Type::Date: return v.asDate();
    case db::Value::Type::Timestamp: return v.asDateTime();
    case db::Value::Type::Time: return v.asTime();
    default: return v.asString();
    }
}

QString empresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// The logo picture's bytes as the layout takes them (one character per byte).
QString logo_empresa() {
    const db::Field* f = dm->qryempresa.findField("LOGO_MARCA");
    if (!f || f->isNull()) {
        return {};
    }
    const std::string bytes = f->value().asBytes();
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace recibo_nfce_dos

void Tfrmimprimir_dos::btnnota_fiscal_consumidorClick() {
    using namespace recibo_nfce_dos;
    db::Statement query2(dm->Relatorios, kConsulta, &dm->trgeral);
    query2.param("EMPRESA") = empresa_atual;
    query2.param("SERIE") = serie_documento.trimmed().toInt();
    query2.param("NUMERO") = numero_documento;
    query2.execute();
    QStringList campos;
    for (int i = 0; i < query2.fieldCount(); ++i) {
        campos << QString::fromStdString(query2.fieldName(i));
    }
    report::MemoryRowSource itens(campos);
    while (query2.next()) {
        std::vector<QVariant> linha;
        linha.reserve(static_cast<std::size_t>(campos.size()));
        for (int i = 0; i < query2.fieldCount(); ++i) {
            linha.push_back(variante(query2.field(i)));
        }
        itens.append(std::move(linha));
    }
    if (itens.rowCount() == 0) {
        mostra_mensagem(QStringLiteral("Nota Fiscal ") + QString::number(numero_documento) +
                        QStringLiteral(" da Série ") + serie_documento +
                        QStringLiteral(" não Encontrada. Verifique..."));
        return;
    }
    itens.rewind();
    const QString arquivo_xml = itens.value(QStringLiteral("IDENTIFICACAO_ARQUIVO_XML_NFE")).toString();
    const QString caminho = diretorio_servidor + QStringLiteral("/NF-e/Empresa_") +
                            completa_zeros_esquerda(QString::number(empresa_atual), 3) +
                            QStringLiteral("/Autorizada/") + arquivo_xml;
    QFile xml(caminho);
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
    dados.nome = empresa("NOME");
    dados.endereco = empresa("ENDERECO");
    dados.numero = empresa("NUMERO");
    dados.bairro = empresa("BAIRRO");
    dados.cidade = empresa("NOME_CIDADE");
    dados.estado = empresa("ESTADO");
    dados.cnpjCpf = empresa("CNPJ_CPF");
    dados.inscricaoEstadual = empresa("INSCRICAO_ESTADUAL");
    if (const QString ambiente = empresa("AMBIENTE_NFE"); !ambiente.isEmpty()) {
        dados.ambiente = ambiente;
    }
    dados.itens = &itens;
    // Always the preview: the user prints from it.
    fiscal::TZxNFeDANFeRL componente;
    componente.MostraPreview = true;
    componente.MostraStatus = false;
    fiscal::ImprimeReciboNFCe(componente, nfe, dados);
}

}  // namespace zx::printing
