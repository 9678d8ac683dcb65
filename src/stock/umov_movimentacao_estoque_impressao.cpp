/*
 * Asks for the destination, copies the movement's lines into an in-memory dataset with the chosen
 * price, lays out the page and emits it once per copy. The layout reaches the rows by field name
 * alone, so the names defined for that dataset, those in the column table and those summed have to
 * agree. The destination travels through a global that is reset before the dialog and read after
 * it; the paper and the number of copies are globals too. The movement itself is read but not
 * changed, apart from the row its line dataset stands on.
 */
#include "stock/umov_movimentacao_estoque_impressao.h"

#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/report/row_source.h"
#include "platform/ui/formato.h"

#include <QCheckBox>
#include <QDate>
#include <QWidget>

namespace zx::estoque {
namespace {

using Tipo = db::ColumnInfo::Type;

// Heading texts ready to print: cidade already holds city and state, and fones holds both numbers.
struct Empresa {
    QString nome, endereco, cidade, email, cnpj, bairro, fones, inscricao;
};

// Gives back empty texts when no company row matches, so the heading then prints its captions
// without values. The outer join keeps the company even when its city has no match.
Empresa le_empresa() {
    Empresa e;
    db::Statement st(dm->Firebird,
                     R"sql(SELECT E.NOME, E.ENDERECO, C.NOME_CIDADE, C.ESTADO, E.EMAIL, E.CNPJ_CPF,
       E.BAIRRO, E.FONE_01, E.FAX, E.INSCRICAO_ESTADUAL
  FROM CAD_EMPRESA E
  LEFT OUTER JOIN CAD_CIDADE C ON (C.CADASTRO = E.CIDADE)
 WHERE E.CADASTRO = :EMPRESA)sql");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    if (st.next()) {
        // Fields are read by position, so a change to the order of the SELECT list has to be
        // repeated here.
        e.nome = st.field(0).asString();
        e.endereco = st.field(1).asString();
        e.cidade = st.field(2).asString() + QStringLiteral(" - ") + st.field(3).asString();
        e.email = st.field(4).asString();
        e.cnpj = st.field(5).asString();
        e.bairro = st.field(6).asString();
        e.fones = st.field(7).asString() + QStringLiteral(" / ") + st.field(8).asString();
        e.inscricao = st.field(9).asString();
    }
    // The user's own address first.
    if (dm->qryusuario_sistema.active() && !dm->qryusuario_sistema.isEmpty()) {
        // The field is looked up as a pointer and may be absent. A blank address, spaces included,
        // leaves the company's e-mail in place.
        if (const db::Field* f = dm->qryusuario_sistema.findField("EMAIL");
            f && !f->asString().trimmed().isEmpty()) {
            e.email = f->asString();
        }
    }
    return e;
}

// Adds one column definition; numeric columns leave the size at 0. It has to run before
// createDataSet, which builds the dataset from these definitions.
void campo(db::ClientDataSet& ds, const char* nome, Tipo tipo, int tamanho = 0) {
    db::FieldDef d;
    d.name = nome;
    d.type = tipo;
    d.size = tamanho;
    ds.addFieldDef(d);
}

// Builds the layout alone, with the heading values fixed as label text from e and the current
// record of cab. The report comes back without a row source, which the caller has to attach before
// emitting it.
std::unique_ptr<report::Report> pagina(const Empresa& e, db::ClientDataSet& cab,
                                       const QString& funcionario, bool custo, int papel) {
    using namespace report;
    auto r = std::make_unique<Report>();
    // Only 83 selects letter; any other value falls back to A4. The widths below derive from w, so
    // they follow the paper.
    r->page = papel == 83 ? PageSetup::letter() : PageSetup::a4();
    r->printWhenEmpty = true;
    const double w = r->page.contentWidthPx();
    const Font titulo{QStringLiteral("Arial"), 9.75, true, true, true};
    const Font rotulo{QStringLiteral("Arial"), 8.25, true};
    const Font texto{QStringLiteral("Arial"), 8.25};
    const Font detalhe{QStringLiteral("Arial"), 7.5};

    Band& topo = r->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 122);
    topo.add(Element::label(QStringLiteral("qrlempresa"), {0, 0, w - 120, 16}, e.nome, titulo));
    topo.add(Element::label(QStringLiteral("qrlpagina"), {w - 115, 0, 55, 14},
                            QStringLiteral("Página..:"), rotulo, Align::Right));
    topo.add(Element::systemField(QStringLiteral("qrpagina"), {w - 55, 0, 55, 14},
                                  SystemField::PageNumber, rotulo));
    const std::pair<QString, QString> esquerda[] = {{QStringLiteral("Endereço.:"), e.endereco},
                                                    {QStringLiteral("Cidade...:"), e.cidade},
                                                    {QStringLiteral("E-mail...:"), e.email},
                                                    {QStringLiteral("CNPJ.....:"), e.cnpj}};
    const std::pair<QString, QString> direita[] = {
        {QStringLiteral("Bairro.........:"), e.bairro},
        {QStringLiteral("Fone / Fax.....:"), e.fones},
        {QStringLiteral("Insc. Estadual.:"), e.inscricao}};
    // The left column has four entries and the right one three, hence the test on i. The rows
    // start at y = 18, 31, 44 and 57, so the last ends at 70, just above the title at 74; a fifth
    // row would run into it.
    for (int i = 0; i < 4; ++i) {
        const double y = 18 + i * 13.0;
        topo.add(Element::label(QStringLiteral("qrle%1").arg(i), {0, y, 60, 13}, esquerda[i].first,
                                rotulo));
        topo.add(Element::label(QStringLiteral("qrde%1").arg(i), {62, y, w / 2 - 70, 13},
                                esquerda[i].second, texto));
        if (i < 3) {
            topo.add(Element::label(QStringLiteral("qrld%1").arg(i), {w / 2, y, 90, 13},
                                    direita[i].first, rotulo));
            topo.add(Element::label(QStringLiteral("qrdd%1").arg(i),
                                    {w / 2 + 92, y, w / 2 - 92, 13}, direita[i].second, texto));
        }
    }
    topo.add(Element::label(QStringLiteral("qrltitulo"), {0, 74, w, 16},
                            QStringLiteral("Movimentação do Estoque Nº ") +
                                QString::number(cab.fieldByName("NUMERO").asInteger()),
                            titulo, Align::Center));
    topo.add(Element::label(QStringLiteral("qrlfuncionario"), {0, 94, w - 160, 13},
                            QStringLiteral("Funcionário.: ") +
                                QString::number(cab.fieldByName("FUNCIONARIO").asInteger()) +
                                QStringLiteral(" - ") + funcionario,
                            rotulo));
    topo.add(Element::label(
        QStringLiteral("qrldata"), {w - 155, 94, 155, 13},
        QStringLiteral("Data.: ") + ui::formataData(cab.fieldByName("DATA").asDate()), rotulo,
        Align::Right));
    topo.add(Element::line(QStringLiteral("qrlinha_topo"), {0, 118}, {w, 118}));

    // campo is both the name of the dataset field and, in lower case, the suffix of the element
    // names. An empty mascara leaves the value without a number format.
    struct Coluna {
        QString titulo;
        const char* campo;
        double largura;
        Align alinhamento;
        QString mascara;
    };
    // The fixed widths add up to 80 + 200 + 60 + 25 + 60 + 65 = 490, and the last column takes
    // what remains. Changing one of them means changing the 490 as well, or the table no longer
    // ends at the right margin.
    const Coluna colunas[] = {
        {QStringLiteral("Código"), "CODIGO", 80, Align::Left, {}},
        {QStringLiteral("Descrição do Produto"), "DESCRICAO", 200, Align::Left, {}},
        {QStringLiteral("Quantidade"), "QUANTIDADE", 60, Align::Right, QStringLiteral(",0.000")},
        {QStringLiteral("UN"), "UNIDADE", 25, Align::Left, {}},
        {QStringLiteral("Preço"), "PRECO", 60, Align::Right,
         custo ? QStringLiteral(",0.000") : QStringLiteral(",0.00")},
        {QStringLiteral("Total"), "TOTAL", 65, Align::Right, QStringLiteral(",0.00")},
        {QStringLiteral("Motivo da Movimentação"), "MOTIVO", w - 490, Align::Left, {}},
    };
    Band& titulos = r->addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 16);
    Band& linha = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 12);
    Band& resumo = r->addBand(BandKind::Summary, QStringLiteral("resumo"), 18);
    resumo.add(Element::line(QStringLiteral("qrlinha_resumo"), {0, 1}, {w, 1}));
    // x is the left edge of the current column: 0, 80, 280, 340, 365, 425 and 490. Caption, value
    // and sum share it, which keeps them aligned.
    double x = 0;
    for (const Coluna& c : colunas) {
        const QString nome = QString::fromLatin1(c.campo).toLower();
        // The 4 taken off the width is the gap that keeps neighbouring columns apart.
        titulos.add(Element::label(QStringLiteral("qrl") + nome, {x, 1, c.largura - 4, 13},
                                   c.titulo, rotulo, c.alinhamento));
        linha.add(Element::dataField(QStringLiteral("qrd") + nome, {x, 0, c.largura - 4, 12},
                                     QString::fromLatin1(c.campo), detalhe, c.alinhamento,
                                     c.mascara));
        // The conversion to std::string makes this compare the text; two const char* would compare
        // addresses. The total is registered under the name its summary element refers to, for
        // example soma_quantidade.
        if (std::string(c.campo) == "QUANTIDADE" || std::string(c.campo) == "TOTAL") {
            r->addTotal(QStringLiteral("soma_") + nome, QString::fromLatin1(c.campo));
            resumo.add(Element::totalField(QStringLiteral("qrt") + nome, {x, 4, c.largura - 4, 13},
                                           QStringLiteral("soma_") + nome, c.mascara, rotulo,
                                           c.alinhamento));
        }
        x += c.largura;
    }
    titulos.add(Element::line(QStringLiteral("qrlinha_colunas"), {0, 15}, {w, 15}));
    return r;
}

}  // namespace

// pai is dereferenced for its title, so it must not be null. cab has to stand on the movement
// being printed, while all rows of itens are walked from the first.
bool imprime_movimentacao_estoque(QWidget* pai, db::ClientDataSet& cab, db::ClientDataSet& itens,
                                  bool por_produto, bool custo, const QString& nome_funcionario) {
    // Zero means no destination, so the reset keeps a value from an earlier use from passing for a
    // choice when the dialog is left.
    contador_linhas_impressao = 0;
    mostra_destino(pai, [](TfrmDestino& d) {
        // No text-mode form of its own.
        d.cbdos->setChecked(false);
        d.cbdos->setEnabled(false);
    });
    titulo_tela_atual = pai->windowTitle();
    // The local copy keeps the choice fixed for the whole emission loop, whatever later happens to
    // the global.
    const int destino = contador_linhas_impressao;
    if (destino == 0) {
        return false;
    }
    // The lines as printed: the price of the option and price × quantity, rounded as shown.
    db::ClientDataSet linhas;
    // These names are the ones the column table in pagina binds to; a renamed field has to change
    // in both places.
    campo(linhas, "CODIGO", Tipo::String, 50);
    campo(linhas, "DESCRICAO", Tipo::String, 120);
    campo(linhas, "QUANTIDADE", Tipo::Float);
    campo(linhas, "UNIDADE", Tipo::String, 3);
    campo(linhas, "PRECO", Tipo::Float);
    campo(linhas, "TOTAL", Tipo::Float);
    campo(linhas, "MOTIVO", Tipo::String, 50);
    linhas.createDataSet();
    for (itens.first(); !itens.eof(); itens.next()) {
        const double q = itens.fieldByName("QUANTIDADE").asFloat();
        const double preco = itens.fieldByName(custo ? "PRECO_CUSTO" : "PRECO_VENDA").asFloat();
        linhas.append();
        linhas.fieldByName("CODIGO").setValue(
            por_produto ? QString::number(itens.fieldByName("PRODUTO").asInteger())
                        : itens.fieldByName("CODIGO_BARRA").asString());
        linhas.fieldByName("DESCRICAO").setValue(itens.fieldByName("DESCRICAO_PRODUTO").asString());
        linhas.fieldByName("QUANTIDADE").setValue(q);
        linhas.fieldByName("UNIDADE").setValue(itens.fieldByName("UNIDADE_PRODUTO").asString());
        linhas.fieldByName("PRECO").setValue(preco);
        // Rounding each line first makes the printed sum match the printed lines: three lines of
        // 1.234 × 3 give 3.70 each and 11.10 in all, where the unrounded products would add up to
        // 11.106.
        linhas.fieldByName("TOTAL").setValue(arredonda_valor(preco * q, 2));
        linhas.fieldByName("MOTIVO").setValue(
            itens.fieldByName("DESCRICAO_MOTIVO_MOVIMENTACAO").asString());
        linhas.post();
    }
    // The loop ran to the end, so the caller's dataset is put back on its first line, not on the
    // row it had before.
    itens.first();
    titulo_relatorio = QStringLiteral("Movimentação do Estoque");
    auto r = pagina(le_empresa(), cab, nome_funcionario, custo, papel_relatorio_tipo);
    auto fonte = forms::linhas_relatorio(linhas);
    // The report gets a bare pointer, so fonte, and linhas beneath it, must live until the last
    // copy is out.
    r->source = fonte.get();
    // Destination 1 is emitted once whatever the number of copies; the others use
    // quantidade_copias, with 0 or less counting as one.
    const int vezes = destino == 1 ? 1 : std::max(1, quantidade_copias);
    for (int i = 0; i < vezes; ++i) {
        forms::emite_relatorio(report::Job{{r.get()}, {}}, destino, titulo_relatorio, pai);
    }
    return true;
}

}  // namespace zx::estoque
