/*
 * Prints the two purchase documents from a company and document number held in globals. Each path
 * reads its whole query into a `Consulta` first, then turns the columns into display text. The
 * supplier's order goes through a text template as numbered positions, 25 items a page, with the
 * totals on the last page. The expense order asks for a destination and then takes either a
 * one-page text template or a banded report whose computed labels are filled when the header
 * prints. Positions are plain running numbers, so the order in which values are listed is what
 * places them on the paper.
 */
#include "printing/imprimir_dos_compra.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/report/number_format.h"
#include "printing/sequencia_impressao_dos.h"
#include "printing/textos_dos.h"
#include "printing/uimprimir_dos.h"

#include <QCheckBox>
#include <QRadioButton>

#include <map>
#include <string>
#include <vector>

namespace zx::printing {
namespace compra_dos {

// The positions follow from each other: 25 items of 8 values from 21 on take 21 to 220, so the
// totals start at 221; the 13 totals take 221 to 233, so the observation starts at 234. Changing
// the items per page moves everything after them, including the literal positions 241 to 245 of
// the signature, and the template has to agree.
constexpr int kItensPagina = 25;
constexpr int kPosicaoItens = 21;
constexpr int kPosicaoTotais = 221;
constexpr int kPosicaoObservacao = 234;

const QString kOrdemInexistente =
    QStringLiteral("Nº da Ordem de Compra não Informado ou Inexistente. Verifique...");

// The prefixes P_, F_ and I_ keep columns of the same name apart, since rows are read by column
// name. The order's and supplier's columns repeat on each item row, so row 0 is enough for them.
// An order without items still brings one row, with the I_ columns null.
constexpr const char* kSqlPedido =
    R"sql(SELECT P.NUMERO P_NUMERO, P.FORNECEDOR P_FORNECEDOR, P.NOME_FORNECEDOR P_NOME_FORNECEDOR,
    P.ENDERECO_FORNECEDOR P_ENDERECO_FORNECEDOR, P.BAIRRO_FORNECEDOR P_BAIRRO_FORNECEDOR,
    P.CIDADE_FORNECEDOR P_CIDADE_FORNECEDOR, P.FONE_01_FORNECEDOR P_FONE_01_FORNECEDOR,
    P.FAX_FORNECEDOR P_FAX_FORNECEDOR, P.EMISSAO P_EMISSAO, P.NOME_CONTATO P_NOME_CONTATO,
    P.BASE_ICMS P_BASE_ICMS, P.VALOR_ICMS P_VALOR_ICMS, P.BASE_IPI P_BASE_IPI, P.VALOR_IPI P_VALOR_IPI,
    P.VALOR_DESCONTO P_VALOR_DESCONTO, P.VALOR_DESPESA P_VALOR_DESPESA, P.PESO_BRUTO P_PESO_BRUTO,
    P.PESO_LIQUIDO P_PESO_LIQUIDO, P.VOLUME P_VOLUME, P.CUBAGEM P_CUBAGEM, P.TOTAL_PRODUTO P_TOTAL_PRODUTO,
    P.TOTAL_PEDIDO P_TOTAL_PEDIDO, P.FORMA_PAGAMENTO P_FORMA_PAGAMENTO, P.OBSERVACAO P_OBSERVACAO,
    P.PREVISAO_ENTREGA P_PREVISAO_ENTREGA,
    F.CNPJ_CPF F_CNPJ_CPF, F.IE_RG F_IE_RG,
    I.PRODUTO I_PRODUTO, I.CODIGO_BARRA I_CODIGO_BARRA, I.DESCRICAO_PRODUTO I_DESCRICAO_PRODUTO,
    I.UNIDADE_PRODUTO I_UNIDADE_PRODUTO, I.QUANTIDADE I_QUANTIDADE, I.VALOR I_VALOR, I.TOTAL I_TOTAL,
    I.ALIQUOTA_IPI I_ALIQUOTA_IPI, I.ALIQUOTA_ICMS I_ALIQUOTA_ICMS, I.ITEM_CANCELADO I_ITEM_CANCELADO
    FROM MOV_PEDIDO_COMPRA P
    LEFT OUTER JOIN MOV_IT_PEDIDO_COMPRA I ON (I.EMPRESA = P.EMPRESA AND I.NUMERO = P.NUMERO)
    LEFT OUTER JOIN CAD_PESSOA F ON (F.CADASTRO = P.FORNECEDOR)
    WHERE P.EMPRESA = :EMPRESA AND P.NUMERO = :NUMERO
    ORDER BY I.SEQ)sql";

// The outer joins keep the order even when its supplier, city, vehicle or employee is missing;
// those columns then come back null and print as blank text. The vehicle is matched by company as
// well as by code, unlike the people and the city.
constexpr const char* kSqlOrdem =
    R"sql(SELECT O.NUMERO O_NUMERO, O.FORNECEDOR O_FORNECEDOR, FO.NOME FO_NOME, FO.ENDERECO FO_ENDERECO,
    FO.BAIRRO FO_BAIRRO, FO.CEP FO_CEP, CI.NOME CI_NOME, FO.CNPJ_CPF FO_CNPJ_CPF, FO.IE_RG FO_IE_RG,
    FO.FONE_01 FO_FONE_01, FO.FAX FO_FAX, O.VEICULO O_VEICULO, VE.DESCRICAO VE_DESCRICAO, VE.PLACA VE_PLACA,
    O.DESCRICAO O_DESCRICAO, O.FUNCIONARIO O_FUNCIONARIO, FU.NOME FU_NOME, O.OBSERVACAO O_OBSERVACAO
    FROM MOV_ORDEM_COMPRA O
    LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = O.FORNECEDOR)
    LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = FO.CIDADE)
    LEFT OUTER JOIN CAD_VEICULO VE ON (VE.EMPRESA = O.EMPRESA AND VE.CADASTRO = O.VEICULO)
    LEFT OUTER JOIN CAD_PESSOA FU ON (FU.CADASTRO = O.FUNCIONARIO)
    WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO)sql";

// A column as a data-aware control shows it: dates "dd/mm/yyyy", numbers with a decimal comma
// and without grouping, so the template's number fields read them back.
QString texto_coluna(const db::Value& v) {
    switch (v.type()) {
        case db::Value::Type::Null:
            return {};
        case db::Value::Type::Date:
            return v.asDate().toString(QStringLiteral("dd/MM/yyyy"));
        // A timestamp at exactly midnight is shown as a date alone; any other time is shown down
        // to the second.
        case db::Value::Type::Timestamp: {
            const QDateTime d = v.asDateTime();
            return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                           : d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        }
        case db::Value::Type::Double: {
            // Six decimals are written and the idle zeros removed: 12.5 gives "12.500000", then
            // "12.5", then "12,5"; 3 gives "3.000000", then "3.", then "3". A tiny negative such
            // as -0.0000001 rounds to "-0.000000" and would end as "-0", hence the last test.
            QString t = QString::number(v.asDouble(), 'f', 6);
            while (t.endsWith(QLatin1Char('0'))) {
                t.chop(1);
            }
            if (t.endsWith(QLatin1Char('.'))) {
                t.chop(1);
            }
            return t == QLatin1String("-0") ? QStringLiteral("0")
                                            : t.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        case db::Value::Type::Integer: {
            QString t = QString::fromStdString(v.numberText());
            // Zeros are cut only after a decimal point; without this test 100 would become "1".
            if (t.contains(QLatin1Char('.'))) {
                while (t.endsWith(QLatin1Char('0'))) {
                    t.chop(1);
                }
                if (t.endsWith(QLatin1Char('.'))) {
                    t.chop(1);
                }
            }
            return t.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        default:
            return v.asString();
    }
}

// Memo texts typed here keep bare line feeds; the split looks for CR LF.
QString quebras_crlf(QString texto) {
    // Existing CR LF pairs are first reduced to LF, otherwise the second replacement would turn
    // them into CR CR LF.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return texto.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// A closed company dataset or a column it lacks gives empty text, so the document still prints
// with that place blank.
QString empresa(const char* campo) {
    const db::Field* f = dm->qryempresa.active() ? dm->qryempresa.findField(campo) : nullptr;
    return f ? texto_coluna(f->value()) : QString();
}

QString usuario(const char* campo) {
    const db::Field* f =
        dm->qryusuario_sistema.active() ? dm->qryusuario_sistema.findField(campo) : nullptr;
    return f ? texto_coluna(f->value()) : QString();
}

// The rows of one document's query, read whole before anything is printed.
class Consulta {
public:
    // The rows are copied out and the statement ends with the constructor, so the later steps,
    // including the destination window, work on memory alone. The query must have both parameters,
    // EMPRESA and NUMERO.
    Consulta(const char* sql, int numero) {
        db::Statement st(dm->Relatorios, sql);
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        for (int i = 0; i < st.fieldCount(); ++i) {
            colunas_.emplace(st.fieldName(i), i);
        }
        while (st.next()) {
            std::vector<db::Value> linha;
            linha.reserve(static_cast<std::size_t>(st.fieldCount()));
            for (int i = 0; i < st.fieldCount(); ++i) {
                linha.push_back(st.field(i));
            }
            linhas_.push_back(std::move(linha));
        }
    }

    std::size_t tamanho() const { return linhas_.size(); }
    // The row is not range-checked, so callers test tamanho() before reading row 0. A column name
    // that the query does not return makes at() throw.
    const db::Value& valor(std::size_t linha, const char* coluna) const {
        return linhas_[linha][static_cast<std::size_t>(colunas_.at(coluna))];
    }
    QString texto(std::size_t linha, const char* coluna) const {
        return texto_coluna(valor(linha, coluna));
    }
    // Null counts as zero, so the blank item row of an order without items adds nothing to the
    // quantity.
    double numero(std::size_t linha, const char* coluna) const {
        const db::Value& v = valor(linha, coluna);
        return v.isNull() ? 0.0 : v.asDouble();
    }

private:
    std::map<std::string, int, std::less<>> colunas_;
    std::vector<std::vector<db::Value>> linhas_;
};

QString endereco_empresa() {
    return empresa("ENDERECO") + QStringLiteral(" N ") + empresa("NUMERO") + QStringLiteral(", ") +
           empresa("BAIRRO");
}
QString cidade_empresa() {
    return empresa("CEP") + QStringLiteral(" - ") + empresa("NOME_CIDADE") + QStringLiteral(" - ") +
           empresa("ESTADO");
}
QString fones_empresa() {
    return empresa("FONE_01") + QStringLiteral(" / ") + empresa("FAX");
}

// An observation cut into the area's lines, from `posicao` on.
void observacao(DocumentoDos& doc, int posicao, const QString& texto, int linhas, int largura) {
    const QStringList partes = divide_texto_dos(quebras_crlf(texto), linhas, largura);
    // Each piece takes one position. The caller's line count must therefore fit before the next
    // fixed position: 7 lines from 234 end at 240, and 3 lines from 21 end at 23.
    for (int i = 0; i < partes.size(); ++i) {
        doc.valor(posicao + i, partes[static_cast<qsizetype>(i)]);
    }
}

// What every page of the purchase order carries: the company and the supplier.
void cabecalho_pedido(DocumentoDos& doc, const Consulta& q, const QString& hora) {
    // The user's own e-mail goes on the order when it is not blank; otherwise the company's does.
    // Trimming serves only this test, the text printed is the untrimmed one.
    const QString email_usuario = usuario("EMAIL").trimmed();
    // The list order is the template's order, positions 1 to 20, right up to the first item at 21.
    // Adding or removing an entry shifts those after it and runs into the items.
    const QString valores[] = {
        empresa("NOME"),
        endereco_empresa(),
        q.texto(0, "P_NUMERO"),
        cidade_empresa(),
        empresa("CNPJ_CPF"),
        empresa("INSCRICAO_ESTADUAL"),
        q.texto(0, "P_EMISSAO"),
        fones_empresa(),
        hora,
        email_usuario.isEmpty() ? empresa("EMAIL") : usuario("EMAIL"),
        q.texto(0, "P_FORNECEDOR") + QStringLiteral(" - ") + q.texto(0, "P_NOME_FORNECEDOR"),
        q.texto(0, "P_NOME_CONTATO"),
        q.texto(0, "P_ENDERECO_FORNECEDOR") + QStringLiteral("  ") +
            q.texto(0, "P_BAIRRO_FORNECEDOR"),
        q.texto(0, "P_CIDADE_FORNECEDOR"),
        q.texto(0, "F_CNPJ_CPF"),
        q.texto(0, "F_IE_RG"),
        q.texto(0, "P_FONE_01_FORNECEDOR"),
        q.texto(0, "P_FAX_FORNECEDOR"),
        q.texto(0, "P_FORMA_PAGAMENTO"),
        q.texto(0, "P_PREVISAO_ENTREGA"),
    };
    int posicao = 1;
    for (const QString& v : valores) {
        doc.valor(posicao++, v);
    }
}

// The eight values of item `k` of the page from row `linha`. The row an order without items
// brings has no product: its code stays blank.
void item_pedido(DocumentoDos& doc, const Consulta& q, std::size_t linha, int k) {
    const db::Value& produto = q.valor(linha, "I_PRODUTO");
    // A null product is passed as 0 and the result "0" is then blanked. Any other text that comes
    // back, for a row without product, is kept.
    QString codigo = codigo_item_dos(produto.isNull() ? 0 : produto.asInteger(),
                                     q.texto(linha, "I_CODIGO_BARRA"));
    if (produto.isNull() && codigo == QLatin1String("0")) {
        codigo.clear();
    }
    QString descricao = q.texto(linha, "I_DESCRICAO_PRODUTO");
    // A cancelled item keeps its place and its values on the page; only the description marks it.
    if (q.texto(linha, "I_ITEM_CANCELADO") == QLatin1String("Sim")) {
        descricao.prepend(QStringLiteral("<<CANCELADO>>  "));
    }
    const QString valores[] = {
        completa_espacos_esquerda(codigo, 15),
        descricao,
        q.texto(linha, "I_QUANTIDADE"),
        q.texto(linha, "I_UNIDADE_PRODUTO"),
        q.texto(linha, "I_VALOR"),
        q.texto(linha, "I_ALIQUOTA_ICMS"),
        q.texto(linha, "I_ALIQUOTA_IPI"),
        q.texto(linha, "I_TOTAL"),
    };
    // Item 0 fills 21 to 28 and item 24, the last of a page, fills 213 to 220. `k` counts within
    // the page, while `linha` counts through the whole order.
    int posicao = kPosicaoItens + 8 * k;
    for (const QString& v : valores) {
        doc.valor(posicao++, v);
    }
}

// Pads the formatted number on the left to 13 characters, so the totals line up at the right in
// fixed-width text.
QString total(double valor, const char* mascara) {
    return completa_espacos_esquerda(report::formatNumber(valor, QLatin1String(mascara)), 13);
}

// The last page's totals, observation and signature. The quantity is the whole order's.
void fechamento_pedido(DocumentoDos& doc, const Consulta& q, double quantidade) {
    // The entries fill 221 to 233 in this order. The one without a column is the quantity, which
    // the query does not bring and the caller adds up; it stands third, at position 223.
    const std::pair<const char*, const char*> totais[] = {
        {"P_VALOR_DESPESA", ",0.00"}, {"P_VALOR_DESCONTO", ",0.00"}, {nullptr, ",0.000"},
        {"P_TOTAL_PRODUTO", ",0.00"}, {"P_TOTAL_PEDIDO", ",0.00"},   {"P_BASE_ICMS", ",0.00"},
        {"P_VALOR_ICMS", ",0.00"},    {"P_BASE_IPI", ",0.00"},       {"P_VALOR_IPI", ",0.00"},
        {"P_PESO_BRUTO", ",0.000"},   {"P_PESO_LIQUIDO", ",0.000"},  {"P_VOLUME", ",0.00000"},
        {"P_CUBAGEM", ",0.000"},
    };
    int posicao = kPosicaoTotais;
    for (const auto& [coluna, mascara] : totais) {
        doc.valor(posicao++, total(coluna ? q.numero(0, coluna) : quantidade, mascara));
    }
    // Seven lines at most, positions 234 to 240, just ahead of the rule at 241.
    observacao(doc, kPosicaoObservacao, q.texto(0, "P_OBSERVACAO"), 7, 66);
    doc.valor(241, QString(79, QLatin1Char('-')));
    doc.valor(242, centraliza_texto(empresa("NOME"), 78));
    doc.valor(243, QString(40, QLatin1Char('-')));
    doc.valor(244, centraliza_texto(usuario("NOME"), 78));
    doc.valor(245, centraliza_texto(usuario("DESCRICAO_DEPARTAMENTO_EMPRESA"), 78));
}

// Fills the whole expense order as a single page; there are no item rows, so nothing carries over
// to a second one. A missing template ends it quietly.
void imprime_ordem_texto(const Consulta& q, const QDateTime& agora) {
    const std::optional<ModeloDos> modelo = carrega_modelo_dos(QStringLiteral("ordem_compra.txt"));
    if (!modelo) {
        return;
    }
    DocumentoDos doc(*modelo, QStringLiteral("Imprimindo a Ordem de Compra. Aguarde..."));
    doc.iniciaPagina();
    // Twenty values for positions 1 to 20, which is why the observation begins at 21. With its
    // three lines it ends at 23, and the user's name follows at 24.
    const QString valores[] = {
        empresa("NOME"),
        endereco_empresa(),
        cidade_empresa(),
        empresa("CNPJ_CPF"),
        empresa("INSCRICAO_ESTADUAL"),
        fones_empresa(),
        empresa("EMAIL"),
        completa_zeros_esquerda(q.texto(0, "O_NUMERO"), 6),
        agora.toString(QStringLiteral("dd/MM/yyyy")),
        agora.toString(QStringLiteral("hh:mm:ss")),
        q.texto(0, "O_FORNECEDOR") + QStringLiteral(" - ") + q.texto(0, "FO_NOME"),
        q.texto(0, "FO_ENDERECO") + QStringLiteral(" ") + q.texto(0, "FO_BAIRRO"),
        q.texto(0, "FO_CEP") + QStringLiteral(" ") + q.texto(0, "CI_NOME"),
        q.texto(0, "FO_CNPJ_CPF"),
        q.texto(0, "FO_IE_RG"),
        q.texto(0, "FO_FONE_01"),
        q.texto(0, "FO_FAX"),
        q.texto(0, "VE_PLACA") + QStringLiteral(" - ") + q.texto(0, "VE_DESCRICAO"),
        q.texto(0, "O_DESCRICAO"),
        q.texto(0, "O_FUNCIONARIO") + QStringLiteral(" - ") + q.texto(0, "FU_NOME"),
    };
    int posicao = 1;
    for (const QString& v : valores) {
        doc.valor(posicao++, v);
    }
    observacao(doc, 21, q.texto(0, "O_OBSERVACAO"), 3, 60);
    doc.valor(24, centraliza_texto(usuario("NOME"), 30));
    doc.imprimePagina();
    doc.terminaDocumento();
    doc.conclui();
}

// The banded form: one header band with the whole order, as the pre-printed one reads.
std::unique_ptr<report::Report> monta_ordem(const Consulta& q, bool carta) {
    using report::Align;
    using report::Element;
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Emissão da Ordem de Compra");
    r->page = carta ? report::PageSetup::letter() : report::PageSetup::a4();
    // Widths are measured from the paper's printable width, so the same code serves letter and A4:
    // the title, the rules and the last value of a line stretch with it.
    const double w = r->page.contentWidthPx();
    const report::Font normal{QStringLiteral("Arial"), 11.25};
    const report::Font negrito{QStringLiteral("Arial"), 11.25, true};
    const report::Font emissao{QStringLiteral("Arial"), 12.75, true};
    const report::Font titulo{QStringLiteral("Arial"), 14.25, true};
    constexpr double kLinha = 18;
    constexpr double kRotulo = 110;
    constexpr double kSegundaColuna = 400;

    // The band starts with height 0 because its content is laid out downwards through `y`; the
    // real height is set once the last element is placed.
    report::Band& b = r->addBand(report::BandKind::PageHeader, QStringLiteral("QRBand48"), 0);
    b.add(Element::label(QStringLiteral("qrlnumero_rotulo"), {0, 0, 26, 19}, QStringLiteral("Nº"),
                         titulo));
    b.add(Element::label(QStringLiteral("qrnumero"), {28, 0, 120, 19}, q.texto(0, "O_NUMERO"),
                         titulo));
    b.add(Element::label(QStringLiteral("qrltitulo"), {150, 0, w - 300, 19},
                         QStringLiteral("ORDEM DE COMPRA"), titulo, Align::Center));
    // Created without text: QRBand48BeforePrint finds it by this name and writes the date. The
    // same holds for the four address and city lines below.
    b.add(Element::label(QStringLiteral("qrlemissao"), {w - 150, 1, 150, 17}, {}, emissao,
                         Align::Right));
    double y = 30;
    b.add(Element::line(QStringLiteral("qrlinha_titulo"), {0, y - 5}, {w, y - 5}));

    // One line: its caption and value, with a second pair at the right when given.
    int n = 0;
    // Draws at the current `y` and then moves it down one line, so the order of the calls is the
    // order on paper. The running number makes the element names distinct: the first call without
    // a name of its own, the third call overall, gets "qrvalor2", because the number also advances
    // for named values.
    const auto linha = [&](const QString& rotulo, const QString& nome, const QString& valor,
                           const QString& rotulo2 = {}, const QString& valor2 = {}) {
        const QString sufixo = QString::number(n++);
        b.add(Element::label(QStringLiteral("qrlrotulo") + sufixo, {0, y, kRotulo, kLinha}, rotulo,
                             negrito));
        // A lone value runs to the right edge. With a second pair it stops at 400, which leaves it
        // 290 wide after its 110 caption.
        const double fim = rotulo2.isEmpty() ? w : kSegundaColuna;
        b.add(Element::label(nome.isEmpty() ? QStringLiteral("qrvalor") + sufixo : nome,
                             {kRotulo, y, fim - kRotulo, kLinha}, valor, normal));
        if (!rotulo2.isEmpty()) {
            b.add(Element::label(QStringLiteral("qrlrotulo_direita") + sufixo,
                                 {kSegundaColuna, y, 120, kLinha}, rotulo2, negrito));
            b.add(Element::label(QStringLiteral("qrvalor_direita") + sufixo,
                                 {kSegundaColuna + 120, y, w - kSegundaColuna - 120, kLinha},
                                 valor2, normal));
        }
        y += kLinha;
    };
    b.add(Element::label(QStringLiteral("qrempresa_nome"), {0, y, w, kLinha}, empresa("NOME"),
                         negrito));
    y += kLinha;
    // The value stays empty here and the name is given instead, since the text is computed at
    // print time; the name must match the one looked up there.
    linha(QStringLiteral("Endereço...:"), QStringLiteral("qrlempresa_endereco"), {});
    linha(QStringLiteral("Cidade.....:"), QStringLiteral("qrlempresa_cidade"), {});
    linha(QStringLiteral("CNPJ.......:"), {}, empresa("CNPJ_CPF"),
          QStringLiteral("Insc. Estadual.:"), empresa("INSCRICAO_ESTADUAL"));
    linha(QStringLiteral("Fone.......:"), {}, empresa("FONE_01"), QStringLiteral("Fax.:"),
          empresa("FAX"));
    linha(QStringLiteral("E-mail.....:"), {}, empresa("EMAIL"));
    b.add(Element::line(QStringLiteral("qrlinha_fornecedor"), {0, y + 3}, {w, y + 3}));
    // The rule sits 3 below the last line and the next text starts 8 below it, leaving 5 under the
    // rule.
    y += 8;
    linha(QStringLiteral("Fornecedor.:"), {},
          q.texto(0, "O_FORNECEDOR") + QStringLiteral(" - ") + q.texto(0, "FO_NOME"));
    linha(QStringLiteral("Endereço...:"), QStringLiteral("qrlfornecedor_endereco"), {});
    linha(QStringLiteral("Cidade.....:"), QStringLiteral("qrlfornecedor_cidade"), {});
    linha(QStringLiteral("CNPJ.......:"), {}, q.texto(0, "FO_CNPJ_CPF"),
          QStringLiteral("Insc. Estadual.:"), q.texto(0, "FO_IE_RG"));
    linha(QStringLiteral("Fone.......:"), {}, q.texto(0, "FO_FONE_01"), QStringLiteral("Fax.:"),
          q.texto(0, "FO_FAX"));
    b.add(Element::line(QStringLiteral("qrlinha_ordem"), {0, y + 3}, {w, y + 3}));
    y += 8;
    linha(QStringLiteral("Veículo....:"), {},
          q.texto(0, "VE_PLACA") + QStringLiteral("  ") + q.texto(0, "VE_DESCRICAO"));
    linha(QStringLiteral("Solicitação:"), {}, q.texto(0, "O_DESCRICAO"));
    linha(QStringLiteral("Funcionário:"), {}, q.texto(0, "FU_NOME"));
    b.add(Element::label(QStringLiteral("qrlobservacao"), {0, y, kRotulo, kLinha},
                         QStringLiteral("Observações:"), negrito));
    // Line breaks go to the memo as bare LF, the reverse of what the text template's split needs.
    Element obs = Element::memo(
        QStringLiteral("qrobservacao"), {kRotulo, y, w - kRotulo, kLinha},
        q.texto(0, "O_OBSERVACAO").replace(QLatin1String("\r\n"), QLatin1String("\n")), normal);
    b.add(obs);
    // Moves past the memo's own line and leaves 60 more before the signature.
    y += kLinha + 60;
    Element assinatura =
        Element::line(QStringLiteral("qrlinha_assinatura"), {w / 2 - 150, y}, {w / 2 + 150, y});
    assinatura.anchorBottom = true;
    b.add(assinatura);
    Element nome = Element::label(QStringLiteral("qrlusuario"), {w / 2 - 150, y + 3, 300, kLinha},
                                  usuario("NOME"), normal, Align::Center);
    nome.anchorBottom = true;
    b.add(nome);
    // The name label starts at `y` + 3 and is one line high, so this is its lower edge and the
    // bottom of the band.
    b.height = y + 3 + kLinha;

    DadosCabecalhoOrdem dados{q.texto(0, "FO_ENDERECO"), q.texto(0, "FO_BAIRRO"),
                              q.texto(0, "FO_CEP"), q.texto(0, "CI_NOME")};
    // The supplier's data is captured by value because the handler runs when the report is
    // printed, after this function and its local `dados` are gone.
    b.beforePrint = [dados](report::Band& banda, report::Context& ctx) {
        QRBand48BeforePrint(banda, dados, ctx.now().date());
    };
    // The detail band is left empty and without height, as the header already carries the whole
    // order.
    r->addBand(report::BandKind::Detail, QStringLiteral("QRBand49"), 0);
    return r;
}

void imprime_pedido() {
    const std::optional<ModeloDos> modelo = carrega_modelo_dos(QStringLiteral("pedido_compra.txt"));
    if (!modelo) {
        return;
    }
    const Consulta q(kSqlPedido, numero_documento);
    // An unknown order leaves without a message, unlike the expense order. The test for an empty
    // result has to come first, because row 0 is read right after it.
    if (q.tamanho() == 0 || q.valor(0, "P_NUMERO").asInteger() <= 0) {
        return;
    }
    // Read once, so all pages of one order show the same time.
    const QString hora = relogio().toString(QStringLiteral("hh:mm:ss"));
    DocumentoDos doc(*modelo, QStringLiteral("Imprimindo Pedido do Fornecedor..."));
    double quantidade = 0;
    std::size_t linha = 0;
    // `linha` runs on from page to page and the loop ends with the last row: 60 rows give pages of
    // 25, 25 and 10, and 50 rows give two full pages, the second already carrying the totals. The
    // quantity is summed along the way, so it covers the whole order only when that last page is
    // closed.
    do {
        doc.iniciaPagina();
        cabecalho_pedido(doc, q, hora);
        for (int k = 0; k < kItensPagina && linha < q.tamanho(); ++k, ++linha) {
            item_pedido(doc, q, linha, k);
            quantidade += q.numero(linha, "I_QUANTIDADE");
        }
        // More rows follow, so the thirteen totals, positions 221 to 233, are filled with X marks
        // instead of figures. Observation and signature are given no value on such a page.
        if (linha < q.tamanho()) {
            for (int p = kPosicaoTotais; p < kPosicaoObservacao; ++p) {
                doc.valor(p, completa_espacos_esquerda(QStringLiteral("XXXXXX"), 13));
            }
        } else {
            fechamento_pedido(doc, q, quantidade);
        }
        doc.imprimePagina();
    } while (linha < q.tamanho());
    doc.terminaDocumento();
    doc.conclui();
}

void imprime_ordem(QWidget* form) {
    const Consulta q(kSqlOrdem, numero_documento);
    if (q.tamanho() == 0) {
        mostra_mensagem(kOrdemInexistente);
        return;
    }
    // The destination window is offered with the text-mode box enabled but unticked and the screen
    // preselected. The globals tested below are read only after it has been shown.
    mostra_destino(form, [](TfrmDestino& d) {
        d.cbdos->setEnabled(true);
        d.cbdos->setChecked(false);
        d.rbVideo->setChecked(true);
    });
    titulo_tela_atual = form->windowTitle();
    // A single reading serves both roads: the date and time of the text page, and the clock of the
    // report job.
    const QDateTime agora = relogio();
    // Destination 2 is the text template. It is tested before the count below, which therefore
    // does not hold it back.
    if (destino_impressao == 2) {
        imprime_ordem_texto(q, agora);
        return;
    }
    if (contador_linhas_impressao < 1) {
        return;
    }
    // Paper code 1 gives letter; any other code gives A4.
    std::unique_ptr<report::Report> r = monta_ordem(q, papel_relatorio_codigo == 1);
    report::Job job;
    // The job gets a plain pointer while `r` keeps ownership and frees the report when this
    // function returns, so emite_relatorio has to be done with it by then.
    job.reports.push_back(r.get());
    job.clock = [agora] { return agora; };
    forms::emite_relatorio(std::move(job), contador_linhas_impressao, r->title, form);
}

}  // namespace compra_dos

// Elements are found by the names monta_ordem gave them, so renaming one there means renaming it
// here. Each text is assigned whole, not appended, so a repeated header comes out the same.
void QRBand48BeforePrint(report::Band& banda, const DadosCabecalhoOrdem& ordem, const QDate& hoje) {
    banda.element(QStringLiteral("qrlemissao")).text = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    banda.element(QStringLiteral("qrlempresa_endereco")).text =
        compra_dos::empresa("ENDERECO") + QStringLiteral(" ") + compra_dos::empresa("BAIRRO");
    banda.element(QStringLiteral("qrlempresa_cidade")).text =
        compra_dos::empresa("CEP") + QStringLiteral(" - ") + compra_dos::empresa("NOME_CIDADE");
    banda.element(QStringLiteral("qrlfornecedor_endereco")).text =
        ordem.endereco + QStringLiteral(" ") + ordem.bairro;
    banda.element(QStringLiteral("qrlfornecedor_cidade")).text =
        ordem.cep + QStringLiteral(" - ") + ordem.cidade;
}

void Tfrmimprimir_dos::btnpedido_compraClick() {
    compra_dos::imprime_pedido();
}

void Tfrmimprimir_dos::btnordem_compraClick() {
    compra_dos::imprime_ordem(this);
}

}  // namespace zx::printing
