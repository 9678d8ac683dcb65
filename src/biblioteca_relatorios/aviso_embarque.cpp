// The shipping notice: the program hands a filter text naming one invoice and the order of its
// lines. Only its numbers and its order are read out of it, each bound as a parameter; the text
// itself never reaches the database.

#include "biblioteca_relatorios/ambiente.h"
#include "biblioteca_relatorios/etiquetas_nota.h"
#include "biblioteca_relatorios/pagina_lista.h"

#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/formato.h"

#include <QRegularExpression>

#include <stdexcept>

namespace zx::biblioteca {
namespace aviso {
namespace {

using namespace report;

using pagina::kNegrito;
using pagina::kNormal;
using pagina::kTitulo;
using pagina::texto;

}  // namespace
}  // namespace aviso

// Accepts the text only in this exact shape, double spaces included, and leaves `chave` untouched
// otherwise. " WHERE N.EMPRESA = 1  AND N.SERIE = 2  AND N.NUMERO = 345  ORDER BY I.SEQ" gives
// company 1, series 2, number 345 and numeric order. Nine digits reach at most 999999999, which
// fits an int, so toInt() cannot overflow.
bool le_filtro_aviso_embarque(const QString& filtro, FiltroAvisoEmbarque& chave) {
    static const QRegularExpression forma(QStringLiteral(
        "^ WHERE N\\.EMPRESA = (\\d{1,9})  AND N\\.SERIE = (\\d{1,9})  AND N\\.NUMERO = (\\d{1,9})"
        "  ORDER BY I\\.(SEQ|DESCRICAO_PRODUTO)$"));
    const QRegularExpressionMatch m = forma.match(filtro);
    if (!m.hasMatch()) {
        return false;
    }
    chave.empresa = m.captured(1).toInt();
    chave.serie = m.captured(2).toInt();
    chave.numero = m.captured(3).toInt();
    chave.ordem_numerica = m.captured(4) == QLatin1String("SEQ");
    return true;
}

// Reads the key from the filter, then the invoice heading, then its lines into memory, and builds
// the page from both. A bad filter throws, while an invoice that is not found returns without
// showing anything.
void imprime_aviso(const QString& filtro) {
    using namespace report;
    using aviso::texto;
    FiltroAvisoEmbarque chave;
    // The pattern lets company 0 through, but abre() takes 0 as a request for the INI's company,
    // so it is refused here before the database is opened.
    if (!le_filtro_aviso_embarque(filtro, chave) || chave.empresa < 1) {
        throw std::runtime_error("Filtro do Aviso de Embarque inválido. Verifique...");
    }
    auto a = abre(chave.empresa);
    db::Statement cab(a->banco, R"sql(SELECT N.EMISSAO, N.CLIENTE, N.NOME_CLIENTE, N.NOME_TRANSPORTADORA,
  N.VOLUME, N.PESO_BRUTO
FROM MOV_NOTA_FISCAL_VENDA N
WHERE N.EMPRESA = :EMPRESA AND N.SERIE = :SERIE AND N.NUMERO = :NUMERO)sql");
    cab.param("EMPRESA") = chave.empresa;
    cab.param("SERIE") = chave.serie;
    cab.param("NUMERO") = chave.numero;
    cab.execute();
    if (!cab.next()) {
        return;
    }
    // Both orders are complete fixed texts, so the choice read from the filter picks a statement
    // and adds nothing to it.
    const char* const sqlSeq = R"sql(SELECT I.SEQ, I.PRODUTO, I.DESCRICAO_PRODUTO, I.REFERENCIA, I.UNIDADE_PRODUTO,
  I.QUANTIDADE
FROM MOV_NOTA_FISCAL_VENDA N
JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO)
WHERE N.EMPRESA = :EMPRESA AND N.SERIE = :SERIE AND N.NUMERO = :NUMERO
ORDER BY I.SEQ)sql";
    // SEQ breaks ties, so lines with the same description keep their order on the invoice.
    const char* const sqlDescricao = R"sql(SELECT I.SEQ, I.PRODUTO, I.DESCRICAO_PRODUTO, I.REFERENCIA, I.UNIDADE_PRODUTO,
  I.QUANTIDADE
FROM MOV_NOTA_FISCAL_VENDA N
JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO)
WHERE N.EMPRESA = :EMPRESA AND N.SERIE = :SERIE AND N.NUMERO = :NUMERO
ORDER BY I.DESCRICAO_PRODUTO, I.SEQ)sql";
    db::Statement it(a->banco, chave.ordem_numerica ? sqlSeq : sqlDescricao);
    it.param("EMPRESA") = chave.empresa;
    it.param("SERIE") = chave.serie;
    it.param("NUMERO") = chave.numero;
    it.execute();
    // The names follow the order of the values appended below, and the columns and the total find
    // their data by these names. The report keeps only the address of `itens`, which therefore has
    // to outlive emite().
    MemoryRowSource itens({QStringLiteral("SEQ"), QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
                           QStringLiteral("REFERENCIA"), QStringLiteral("UNIDADE_PRODUTO"), QStringLiteral("QUANTIDADE")});
    while (it.next()) {
        itens.append({it.field(0).asInteger(), it.field(1).asInteger(), it.field(2).asString(), it.field(3).asString(),
                      it.field(4).asString(), it.field(5).asDouble()});
    }
    Report r;
    r.source = &itens;
    // An invoice without product lines still gets its heading printed.
    r.printWhenEmpty = true;
    r.page = PageSetup::a4();
    const double w = r.page.contentWidthPx();
    Band& topo = r.addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 118);
    // The name starts at 4 and is w - 220 wide, so it ends at w - 216, exactly where the title
    // begins; the title ends 4 short of the right edge.
    topo.add(texto(QStringLiteral("empresa"), 4, 4, w - 220, a->nome_empresa, aviso::kNegrito));
    topo.add(texto(QStringLiteral("cnpj_empresa"), 4, 18, w - 220, QStringLiteral("CNPJ: ") + a->cnpj_empresa));
    topo.add(Element::label(QStringLiteral("titulo"), {w - 216, 4, 212, 18}, QStringLiteral("AVISO DE EMBARQUE"),
                            aviso::kTitulo, Align::Right));
    // `cab` is still on its single row here and must not be advanced or closed before the heading
    // is built. A null issue date prints as blank.
    const db::Value emissao = cab.fieldByName("EMISSAO");
    topo.add(texto(QStringLiteral("nota"), 4, 40, w - 8,
                   QStringLiteral("Nota Fiscal Nº %1   Série %2   Emissão %3")
                       .arg(chave.numero)
                       .arg(chave.serie)
                       .arg(emissao.isNull() ? QString() : ui::formataData(emissao.asDate()))));
    topo.add(texto(QStringLiteral("cliente"), 4, 56, w - 8,
                   QStringLiteral("Cliente: %1 - %2")
                       .arg(cab.fieldByName("CLIENTE").asInteger())
                       .arg(cab.fieldByName("NOME_CLIENTE").asString())));
    topo.add(texto(QStringLiteral("transporte"), 4, 72, w - 8,
                   QStringLiteral("Transportadora: %1   Volumes: %2   Peso Bruto: %3")
                       .arg(cab.fieldByName("NOME_TRANSPORTADORA").asString())
                       .arg(cab.fieldByName("VOLUME").asInteger())
                       .arg(ui::formataNumero(cab.fieldByName("PESO_BRUTO").asDouble(), QStringLiteral(",0.000")))));
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("item"), 15);
    pagina::poe_colunas(topo, d, 100,
                        {{"Seq", "SEQ", 4, 30, Align::Right, ""},
                         {"Código", "PRODUTO", 40, 60, Align::Right, ""},
                         {"Descrição do Produto", "DESCRICAO_PRODUTO", 110, 300, Align::Left, ""},
                         {"Referência", "REFERENCIA", 415, 120, Align::Left, ""},
                         {"Un", "UNIDADE_PRODUTO", 540, 30, Align::Left, ""},
                         {"Quantidade", "QUANTIDADE", 575, 120, Align::Right, ",0.000"}});
    // The Summary band refers to this total by the name "quantidade"; the second argument is the
    // column it adds up.
    r.addTotal(QStringLiteral("quantidade"), QStringLiteral("QUANTIDADE"));
    Band& s = r.addBand(BandKind::Summary, QStringLiteral("total"), 24);
    s.add(Element::line(QStringLiteral("regra"), {0, 2}, {w, 2}));
    // The label ends at 380 + 190 = 570, 5 before the total. The total's 575 and 120 repeat the
    // position and width of the Quantidade column, so the sum stands under its figures; moving the
    // column means moving both.
    s.add(texto(QStringLiteral("l_total"), 380, 6, 190, QStringLiteral("Quantidade Total:"), aviso::kNegrito,
                Align::Right));
    s.add(Element::totalField(QStringLiteral("total"), {575, 6, 120, 14}, QStringLiteral("quantidade"),
                              QStringLiteral(",0.000"), aviso::kNegrito));
    emite(r, Saida::Visualizacao, *a, QStringLiteral("Aviso de Embarque"));
}

}  // namespace zx::biblioteca
