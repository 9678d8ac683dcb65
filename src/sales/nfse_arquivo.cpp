// The municipality's own XML layout of a service invoice, and of its cancellation, written in
// ISO-8859-1 under the company's NFS-e folder.
#include "sales/nfse_arquivo.h"

#include "app/udm.h"
#include "common/formatacao.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "sales/campos_nota.h"
#include "sales/gera_nfe.h"

#include <QDir>
#include <QFile>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <memory>
#include <stdexcept>

namespace zx {
namespace arquivo_nfse_xml {

using campos_nota::decimal;
using campos_nota::texto;

// Values go in as text: "&", "<" and ">" would otherwise make the file ill-formed.
QString escapa(const QString& t) {
    // A single pass over the source text, so the ampersand of an entity just added is not escaped
    // a second time. Quotes are left alone because values are written only as element content, not
    // as attributes.
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        if (c == QLatin1Char('&')) {
            r += QStringLiteral("&amp;");
        } else if (c == QLatin1Char('<')) {
            r += QStringLiteral("&lt;");
        } else if (c == QLatin1Char('>')) {
            r += QStringLiteral("&gt;");
        } else {
            r += c;
        }
    }
    return r;
}

// Each computed amount, and the ISS rate too, takes its two places here; the fixed zeros are typed
// directly as "0,00".
QString dinheiro(double v) {
    return formata_numero(v, 2);
}

// Collects the file as one string, in call order, with indentation but no line breaks. `elemento`
// escapes the value and writes the same name in both tags; `literal` adds its text raw, so it must
// stay limited to fixed markup and not receive data.
struct Xml {
    QString texto;
    void elemento(const char* recuo, const char* nome, const QString& valor) {
        texto += QLatin1String(recuo) + QLatin1Char('<') + QLatin1String(nome) + QLatin1Char('>') + escapa(valor) +
                 QStringLiteral("</") + QLatin1String(nome) + QLatin1Char('>');
    }
    void literal(const char* t) { texto += QLatin1String(t); }
};

constexpr const char* k4 = "    ";
constexpr const char* k8 = "        ";
constexpr const char* k12 = "            ";

// Filled by position in `servico_produto`, so the fields must keep the order of its SELECT.
struct Servico {
    QString codigo, situacao, tributa;
};

// A service without a CAD_PRODUTO row comes back as three empty texts: its item is still written,
// with empty code and situation and "N" for the municipality's tax.
Servico servico_produto(int empresa, int produto) {
    db::Statement st(dm->Firebird,
                     "SELECT P.CODIGO_SERVICO, P.SITUACAO_TRIBUTARIA_SERVICO, P.TRIBUTA_MUNICIPIO_PRESTADOR "
                     "FROM CAD_PRODUTO P WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa;
    st.param("CADASTRO") = produto;
    st.execute();
    if (!st.next()) {
        return {};
    }
    return {st.field(0).asString(), st.field(1).asString(), st.field(2).asString()};
}

// Reads the current rows of the invoice and company datasets, so both must be open and positioned
// first. It moves the cursor of the service lines and leaves it at the end. A cancellation differs
// only by the number, the situation "C" and the observation.
QString monta_xml_nfse(bool cancelamento) {
    db::ClientDataSet& n = dm->cdsnota_fiscal_venda;
    db::ClientDataSet& e = dm->qryempresa;
    Xml x;
    x.literal(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
    x.literal(R"(<nfse id="nota">)");
    x.literal("    <nf>");
    if (cancelamento) {
        x.elemento(k8, "numero", texto(n, "NUMERO_NFSE"));
        x.elemento(k8, "situacao", QStringLiteral("C"));
    }
    x.elemento(k8, "valor_total", dinheiro(decimal(n, "TOTAL_NOTA")));
    x.elemento(k8, "valor_desconto", dinheiro(decimal(n, "VALOR_DESCONTO")));
    for (const char* zero :
         {"valor_ir", "valor_inss", "valor_contribuicao_social", "valor_rps", "valor_pis", "valor_cofins"}) {
        x.elemento(k8, zero, QStringLiteral("0,00"));
    }
    QString observacao;
    if (cancelamento) {
        // The text comes from a global, so the caller has to fill `texto_retorno` before a
        // cancellation file is generated.
        observacao = texto_retorno;
    } else {
        const struct {
            const char* coluna;
            const char* rotulo;
        } impostos[] = {{"VALOR_IMPOSTO_NACIONAL", " Nacional: "},
                        {"VALOR_IMPOSTO_IMPORTACAO", " Importação: "},
                        {"VALOR_IMPOSTO_ESTADUAL", " Estadual: "},
                        {"VALOR_IMPOSTO_MUNICIPAL", " Municipal: "}};
        QString tributos;
        // Only taxes above zero are named, and each label brings its own leading space. With 13.45
        // national, 2.00 municipal and the others zero, the text names Nacional and Municipal
        // between the "Val Aprox" heading and the IBPT source; with all at zero, heading and
        // source are left out too.
        for (const auto& i : impostos) {
            if (decimal(n, i.coluna) > 0) {
                tributos += QString::fromUtf8(i.rotulo) + dinheiro(decimal(n, i.coluna));
            }
        }
        if (!tributos.isEmpty()) {
            observacao = QStringLiteral("Val Aprox Tributos R$:") + tributos + QStringLiteral(" Fonte:IBPT ");
        }
        observacao += texto(n, "OBSERVACAO_EXTRA");
    }
    x.elemento(k8, "observacao", observacao);
    x.literal("    </nf>");

    const QString cidade = texto(e, "CODIGO_CIDADE_NFSE");
    x.literal("    <prestador>");
    x.elemento(k8, "cpfcnpj", extrai_somente_numeros(texto(e, "CNPJ_CPF")));
    x.elemento(k8, "cidade", cidade);
    x.literal("    </prestador>");

    db::Statement pessoa(dm->Firebird,
                         "SELECT P.FANTASIA, P.EMAIL, P.COMPLEMENTO FROM CAD_PESSOA P WHERE P.CADASTRO = :CADASTRO");
    pessoa.param("CADASTRO") = n.fieldByName("CLIENTE").asInteger();
    pessoa.execute();
    QString fantasia, email, complemento;
    // Without a CAD_PESSOA row these three stay empty and their elements are written empty; the
    // rest of the customer's data comes from the invoice itself.
    if (pessoa.next()) {
        fantasia = pessoa.field(0).asString();
        email = pessoa.field(1).asString();
        complemento = pessoa.field(2).asString();
    }
    // The register may hold several addresses separated by semicolons, and only the first is sent:
    // "first;second" becomes "first".
    if (email.contains(QLatin1Char(';'))) {
        email = email.left(email.indexOf(QLatin1Char(';')));
    }
    const QString documento = extrai_somente_numeros(texto(n, "CNPJ_CPF_CLIENTE"));
    x.literal("    <tomador>");
    // Fourteen digits are a CNPJ, a company (J); anything else, an empty document included, goes
    // as a person (F).
    x.literal(documento.trimmed().size() == 14 ? "        <tipo>J</tipo>" : "        <tipo>F</tipo>");
    x.elemento(k8, "cpfcnpj", documento);
    x.elemento(k8, "ie", texto(n, "IE_RG_CLIENTE"));
    x.elemento(k8, "nome_razao_social", substitui_caracteres_especiais(texto(n, "NOME_CLIENTE")));
    x.elemento(k8, "sobrenome_nome_fantasia", substitui_caracteres_especiais(fantasia));
    x.elemento(k8, "logradouro", substitui_caracteres_especiais(texto(n, "ENDERECO_CLIENTE")));
    x.elemento(k8, "email", email);
    x.elemento(k8, "numero_residencia", texto(n, "NUMERO_ENDERECO_CLIENTE"));
    x.elemento(k8, "complemento", substitui_caracteres_especiais(complemento));
    x.literal("        <ponto_referencia></ponto_referencia>");
    x.elemento(k8, "bairro", substitui_caracteres_especiais(texto(n, "BAIRRO_CLIENTE")));
    x.elemento(k8, "cidade", cidade);
    x.elemento(k8, "cep", extrai_somente_numeros(texto(n, "CEP_CLIENTE")));
    x.literal("        <ddd_fone_comercial></ddd_fone_comercial>");
    x.elemento(k8, "fone_comercial", texto(n, "FONE_01_CLIENTE"));
    x.literal("        <ddd_fone_residencial></ddd_fone_residencial>");
    x.literal("        <fone_residencial></fone_residencial>");
    x.literal("        <ddd_fax></ddd_fax>");
    x.literal("        <fone_fax></fone_fax>");
    x.literal("    </tomador>");

    db::ClientDataSet& s = dm->cdsit_nota_venda_servico;
    s.first();
    // The first line decides for the whole block: with no lines, or with an empty description on
    // that one, no items are written at all.
    if (!s.eof() && !texto(s, "DESCRICAO_SERVICO").isEmpty()) {
        // A zero service total apportions no discount (it would divide by zero).
        const double total_servico = decimal(n, "TOTAL_SERVICO");
        const double fator = total_servico != 0 ? decimal(n, "VALOR_DESCONTO") / total_servico : 0.0;
        x.literal("    <itens>");
        for (; !s.eof(); s.next()) {
            const Servico p = servico_produto(s.fieldByName("EMPRESA").asInteger(), s.fieldByName("SERVICO").asInteger());
            const double total = decimal(s, "TOTAL");
            x.literal("        <lista>");
            x.elemento(k12, "codigo_local_prestacao_servico", cidade);
            x.elemento(k12, "codigo_item_lista_servico", p.codigo);
            x.elemento(k12, "descritivo", texto(s, "DESCRICAO_SERVICO"));
            x.elemento(k12, "aliquota_item_lista_servico", dinheiro(decimal(n, "ALIQUOTA_ISS")));
            x.elemento(k12, "situacao_tributaria", p.situacao);
            // The header's discount is spread in proportion to each line. With a service total of
            // 200 and a discount of 10 the factor is 0.05, so lines of 80 and 120 go out as 76 and
            // 114, which add up to 190.
            x.elemento(k12, "valor_tributavel", dinheiro(total - total * fator));
            x.elemento(k12, "valor_deducao", QStringLiteral("0,00"));
            x.elemento(k12, "valor_issrf", QStringLiteral("0,00"));
            // Only the stored value "2" means yes; an empty one, as for a service not found, gives
            // "N".
            x.literal(p.tributa == QLatin1String("2")
                          ? "            <tributa_municipio_prestador>S</tributa_municipio_prestador>"
                          : "            <tributa_municipio_prestador>N</tributa_municipio_prestador>");
            x.literal("            <unidade_codigo></unidade_codigo>");
            x.literal("            <unidade_quantidade></unidade_quantidade>");
            x.literal("            <unidade_valor_unitario></unidade_valor_unitario>");
            x.literal("        </lista>");
        }
        x.literal("    </itens>");
    }
    x.literal("</nfse>");
    return x.texto;
}

}  // namespace arquivo_nfse_xml

using namespace arquivo_nfse_xml;

// Lets the unique_ptr release the libxml2 document on every way out of `grava_xml_iso`, the
// exceptions included.
struct DocumentoXmlDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// Parsed first, so that only a well-formed document reaches the file.
void grava_xml_iso(const QString& texto, const QString& arquivo) {
    // The bytes are UTF-8 although the text declares ISO-8859-1, so the encoding is passed
    // explicitly and overrides the declaration; without it accented letters would be read as two
    // characters each. XML_PARSE_NONET keeps the parser off the network.
    const QByteArray utf8 = texto.toUtf8();
    std::unique_ptr<xmlDoc, DocumentoXmlDeleter> doc(
        xmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8", XML_PARSE_NONET));
    if (!doc) {
        const xmlError* erro = xmlGetLastError();
        throw std::runtime_error(std::string("XML da NFS-e inválido: ") + (erro && erro->message ? erro->message : ""));
    }
    // Removed only after the parse succeeded, so a malformed text leaves the earlier file in
    // place.
    QFile::remove(arquivo);
    // Empty elements keep their closing tag, as the service reads them.
    xmlSaveCtxt* saida = xmlSaveToFilename(QFile::encodeName(arquivo).constData(), "ISO-8859-1", XML_SAVE_NO_EMPTY);
    // The result is kept rather than tested at once because the context must still be closed:
    // xmlSaveClose flushes the output and frees it. The condition below therefore calls the close
    // before it looks at `gravou`.
    const bool gravou = saida && xmlSaveDoc(saida, doc.get()) >= 0;
    if (!saida || xmlSaveClose(saida) < 0 || !gravou) {
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.toStdString());
    }
}

// Company 7 gives "NFSe/Empresa_007" under the server's folder.
QString pasta_nfse(int empresa) {
    return diretorio_servidor + QStringLiteral("/NFSe/Empresa_") + completa_zeros_esquerda(QString::number(empresa), 3);
}

// The suffix keeps the two files of one invoice apart: number 1234 gives NFSe_1234.xml, and its
// cancellation NFSe_1234_cancelamento.xml.
QString arquivo_nfse(int empresa, int numero, const QString& sufixo) {
    return pasta_nfse(empresa) + QStringLiteral("/NFSe_") + QString::number(numero) + sufixo + QStringLiteral(".xml");
}

bool cria_pastas_nfse(int empresa) {
    // What decides is whether the folder exists afterwards, not what mkpath returned, and the
    // parent is tried first so that the message names the level that failed.
    for (const QString& pasta : {diretorio_servidor + QStringLiteral("/NFSe"), pasta_nfse(empresa)}) {
        QDir().mkpath(pasta);
        if (!QDir(pasta).exists()) {
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu criar o Diretório ") + pasta +
                            QStringLiteral(". Verifique..."));
            return false;
        }
    }
    return true;
}

// Returns false only when a folder cannot be made; a malformed text or a failed write leaves as an
// exception from `grava_xml_iso`. The global `xml_nfse` is set before either can happen, so it
// holds the new text even when no file was written.
bool gera_arquivo_nfse(int empresa, int numero, bool cancelamento) {
    inicia_barra_progresso(0, QStringLiteral("Gerando o Arquivo XML da NFS-e. Aguarde..."), true);
    const FimBarraProgresso fecha;
    xml_nfse = monta_xml_nfse(cancelamento);
    if (!cria_pastas_nfse(empresa)) {
        return false;
    }
    grava_xml_iso(xml_nfse, arquivo_nfse(empresa, numero, cancelamento ? QStringLiteral("_cancelamento") : QString()));
    return true;
}

}  // namespace zx
