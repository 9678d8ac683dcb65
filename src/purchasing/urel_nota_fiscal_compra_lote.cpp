/*
 * Reports the purchase lines returned through sales invoices, showing for each what was received,
 * what went back and what is left to return. The window extends the common report form with an
 * optional batch filter: filtra_dados() checks it and leaves its condition in lote_, and
 * consulta() joins that to the common filter, the returns-only condition and the order.
 * ajusta_relatorio() then nests three levels, invoice, purchase line and returning sales item. The
 * query yields one row per return, so the received quantity repeats and has to be totalled once
 * per line.
 */
#include "purchasing/urel_nota_fiscal_compra_lote.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "purchasing/filtros_relatorio_compra.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include <memory>

namespace zx {
namespace relatorio_lote {

using report::Align;

const QString kTela = QStringLiteral("frmrel_nota_fiscal_compra_lote");
const QString kTitulo = QStringLiteral("Relatório das Notas Fiscais Resumido");

// One row per sales item that returned a purchase line (same product, imported from that line,
// on a sales invoice citing the purchase invoice's key).
const char* const kSelecao =
    R"sql(SELECT N.NUMERO N_NUMERO, N.NUMERO_NOTA_FISCAL N_NUMERO_NOTA_FISCAL,
       N.SERIE_NOTA_FISCAL N_SERIE_NOTA_FISCAL, N.EMISSAO N_EMISSAO, N.RECEBIMENTO N_RECEBIMENTO,
       N.FORNECEDOR N_FORNECEDOR, FO.NOME FO_NOME, I.SEQ I_SEQ, I.QUANTIDADE I_QUANTIDADE,
       IR.QUANTIDADE I_QUANTIDADE_DEVOLVIDA, (I.QUANTIDADE - IR.QUANTIDADE) I_QUANTIDADE_DEVOLVER,
       IR.SERIE IR_SERIE, IR.NUMERO IR_NUMERO, I.PRODUTO I_PRODUTO, PR.DESCRICAO PR_DESCRICAO
  FROM MOV_NOTA_FISCAL_COMPRA N
  LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)
  LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO)
  LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = N.FORNECEDOR)
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_REFERENCIADA NRF ON (NRF.EMPRESA = N.EMPRESA
                  AND NRF.IDENTIFICACAO_ARQUIVO_XML = N.IDENTIFICACAO_ARQUIVO_XML)
  LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA NR ON (NR.EMPRESA = NRF.EMPRESA AND NR.SERIE = NRF.SERIE
                  AND NR.NUMERO = NRF.NUMERO)
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO IR ON (IR.EMPRESA = NR.EMPRESA AND IR.SERIE = NR.SERIE
                  AND IR.NUMERO = NR.NUMERO AND IR.PRODUTO = I.PRODUTO AND IR.NUMERO_PEDIDO_IMPORTADO = I.NUMERO
                  AND IR.SEQ_PEDIDO_IMPORTADO = I.SEQ))sql";

// These conditions undo the outer joins for lines without a return: their IR columns are null, so
// the row is dropped and a purchase line appears only if some sales item returned it. The
// parentheses keep the OR between the two invoice types from loosening the other filters.
const char* const kDevolvidos = R"sql(   AND IR.NUMERO_PEDIDO_IMPORTADO IS NOT NULL
   AND IR.SEQ_PEDIDO_IMPORTADO IS NOT NULL
   AND (N.TIPO_NOTA_FISCAL = 'Compra' OR N.TIPO_NOTA_FISCAL = 'Serviço'))sql";

// The returns of one purchase line come together, so that it forms one group.
const char* const kOrdemNumerica = " ORDER BY N.NUMERO, I.SEQ, IR.SERIE, IR.NUMERO";
// The invoice number follows the name directly, so an invoice stays in one piece even when two
// suppliers share a name.
const char* const kOrdemAlfabetica = " ORDER BY FO.NOME, N.NUMERO, I.SEQ, IR.SERIE, IR.NUMERO";

// The supplier is always part of the invoice's line here, as this report has no grouping by
// supplier that would print it elsewhere.
const std::vector<relatorios_compra::ColunaNota> kColunasNota = {
    {"Número", "N_NUMERO", 50, true},
    {"Emissão", "N_EMISSAO", 60},
    {"Recto", "N_RECEBIMENTO", 60},
    {"Série", "N_SERIE_NOTA_FISCAL", 35},
    {"Nº Nota", "N_NUMERO_NOTA_FISCAL", 55, true},
    {"Fornec.", "N_FORNECEDOR", 45, true},
    {"Nome do Fornecedor", "FO_NOME", 300},
};

forms::DeclaracaoRelatorio declaracao_relatorio() {
    using namespace relatorios_compra;
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = QStringLiteral("Relatório das Notas Fiscais de Compra (Lotes)");
    d.alias = QStringLiteral("N");
    d.datas = {filtro_emissao(), filtro_recebimento()};
    d.codigos = {filtro_fornecedor()};
    // The first box is declared without choices and the grouping offers just "Nenhum", so of these
    // options consulta() reads only the order.
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true}}},
                ordem(true)};
    // The product line's captions; the rows under it print their own fields (see ajusta_relatorio).
    const QString q = QStringLiteral(",0.000");
    // The widths fix the positions used in ajusta_relatorio(): the three quantities start at 390,
    // 475 and 560. I_QUANTIDADE_DEVOLVER is worked out per row against one single return, so it is
    // not what remains of the line once there are several; the footers compute that from the
    // totals.
    d.colunas = {{QStringLiteral("Produto"), "I_PRODUTO", 50, Align::Right},
                 {QStringLiteral("Descrição"), "PR_DESCRICAO", 340},
                 {QStringLiteral("Qtde"), "I_QUANTIDADE", 85, Align::Right, q},
                 {QStringLiteral("Devolvido"), "I_QUANTIDADE_DEVOLVIDA", 85, Align::Right, q},
                 {QStringLiteral("À Devolver"), "I_QUANTIDADE_DEVOLVER", 85, Align::Right, q}};
    return d;
}

// Gives rows, headers and footers the same three decimals; these texts are filled in by hand at
// print time and do not pass through a column's own format.
QString quantidade(double valor) {
    return ui::formataNumero(valor, QStringLiteral(",0.000"));
}

class Tfrmrel_nota_fiscal_compra_lote : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_nota_fiscal_compra_lote(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_relatorio(), pai) {
        // The base constructor has already built the form from the declaration, so its filter box
        // can be found by name. The cast relies on that box being laid out in a QGridLayout.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        auto* grade = static_cast<QGridLayout*>(gb->layout());
        // Read before anything is added, so that both widgets land on one new row below the
        // existing filters.
        const int linha = grade->rowCount();
        cblote_ = new QCheckBox(QStringLiteral("Lote"), gb);
        cblote_->setObjectName(QStringLiteral("cbfiltrar_lote"));
        edtlote_ = new QLineEdit(gb);
        edtlote_->setObjectName(QStringLiteral("edtlote"));
        edtlote_->setMaxLength(25);
        edtlote_->setFixedWidth(180);
        grade->addWidget(cblote_, linha, 0);
        grade->addWidget(edtlote_, linha, 1, Qt::AlignLeft);
        edtlote_->setVisible(false);
        // The batch is typed in upper case, as the items keep it.
        connect(edtlote_, &QLineEdit::textEdited, this, [this](const QString& t) {
            // setText() sends the cursor to the end, which would disturb typing in the middle of
            // the text, so the position is saved and put back. It does not emit textEdited, so
            // this handler does not call itself.
            const int cursor = edtlote_->cursorPosition();
            edtlote_->setText(t.toUpper());
            edtlote_->setCursorPosition(cursor);
        });
        // Unticking hides the field but keeps its text; filtra_dados() looks at the box first, so
        // a leftover text does not filter.
        connect(cblote_, &QCheckBox::clicked, this, [this](bool marcada) {
            edtlote_->setVisible(marcada);
            if (marcada) {
                edtlote_->setFocus();
            }
        });
        // After the family's "Limpar", which leaves the focus on the first filter.
        connect(findChild<QPushButton*>(QStringLiteral("btnlimpar")), &QPushButton::clicked, this,
                [this] {
                    // setChecked() does not emit clicked, so the handler above does not run and
                    // the field has to be hidden here as well.
                    cblote_->setChecked(false);
                    edtlote_->clear();
                    edtlote_->setVisible(false);
                });
    }

protected:
    void filtra_dados() override {
        // Cleared first, so that a batch from an earlier run does not stay in the query after the
        // box is unticked.
        lote_.clear();
        if (cblote_->isChecked()) {
            if (edtlote_->text().isEmpty()) {
                mostra_mensagem(
                    QStringLiteral("Lote não Informado. Preencha o Campo para Continuar..."));
                edtlote_->setFocus();
                // Leaves before the base class filters, so a ticked box without a batch does not
                // list all batches as if none had been asked for.
                throw Abort();
            }
            // The typed text travels as a parameter and is not pasted into the SQL. Condition and
            // parameter are set together, so the query names :LOTE only when it has a value.
            lote_ = "  AND I.LOTE = :LOTE";
            defineParametro("LOTE", edtlote_->text());
            const QChar fim(13);
            // Labels, complements and values are three parallel texts read side by side; each gets
            // exactly one line, the value a blank one, or the filters after it would slip out of
            // step.
            rotulos_filtro_relatorio += QStringLiteral("Lote ==>") + fim;
            complemento_filtro_relatorio += edtlote_->text() + fim;
            valores_filtro_relatorio += QStringLiteral(" ") + fim;
        }
        forms::JanelaRelatorio::filtra_dados();
    }

    std::string consulta(const std::string& filtro) const override {
        // kDevolvidos and lote_ both begin with AND and so must follow the filter; the order comes
        // last.
        return std::string(kSelecao) + filtro + lote_ + kDevolvidos +
               (marcada(QStringLiteral("cbordem_numerica")) ? kOrdemNumerica : kOrdemAlfabetica);
    }

    void ajusta_relatorio(report::Report& r) override;

private:
    QCheckBox* cblote_ = nullptr;
    QLineEdit* edtlote_ = nullptr;
    // Empty when no batch is asked for; otherwise the condition that goes with the LOTE parameter.
    std::string lote_;
};

void Tfrmrel_nota_fiscal_compra_lote::ajusta_relatorio(report::Report& r) {
    using namespace report;
    const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
    const Font negrito{QStringLiteral("Arial"), 7, true};
    const Font detalhe{QStringLiteral("Arial"), 6.75};
    double xQtde = 0, xDevolvido = 0, xDevolver = 0;
    {
        double x = 0;
        // Adds up the declared widths until each field is met: Produto 50 plus Descrição 340 puts
        // the received quantity at 390, and 85 more each time gives 475 and 560.
        for (const forms::ColunaRelatorio& c : declaracao().colunas) {
            if (c.campo == "I_QUANTIDADE") {
                xQtde = x;
            } else if (c.campo == "I_QUANTIDADE_DEVOLVIDA") {
                xDevolvido = x;
            } else if (c.campo == "I_QUANTIDADE_DEVOLVER") {
                xDevolver = x;
            }
            x += c.largura;
        }
    }

    // The invoice group comes before the line group because I_SEQ alone does not identify a line:
    // item 1 exists in many invoices.
    Group& nota = *relatorios_compra::linha_nota(r, QStringLiteral("N_NUMERO"), kColunasNota).group;

    // One group per purchase line: two lines of the same product are never merged.
    Group& linha = r.addGroup(QStringLiteral("linha"), QStringLiteral("I_SEQ"));
    // What belongs to the purchase line is printed once in this header, leaving the rows beneath
    // to the returns.
    Band& cabLinha = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_linha"), 13, &linha);
    cabLinha.add(Element::dataField(QStringLiteral("qrdlinha_produto"), {0, 1, 46, 12},
                                    QStringLiteral("I_PRODUTO"), detalhe, Align::Right));
    cabLinha.add(Element::dataField(QStringLiteral("qrdlinha_descricao"), {50, 1, 336, 12},
                                    QStringLiteral("PR_DESCRICAO"), detalhe));
    cabLinha.add(Element::label(QStringLiteral("qrllinha_quantidade"), {xQtde, 1, 81, 12}, {},
                                detalhe, Align::Right));
    cabLinha.beforePrint = [](Band& b, Context& c) {
        b.element(QStringLiteral("qrllinha_quantidade")).text =
            quantidade(c.value(QStringLiteral("I_QUANTIDADE")).toDouble());
    };

    // The row: the returning sales invoice and its quantity.
    Band& det = r.band(QStringLiteral("detalhe"));
    // Hides the fields the declaration placed in the detail band, while its columns still supply
    // the captions. This has to run before the new elements are added, or they would be hidden
    // too.
    for (Element& e : det.elements) {
        e.visible = false;
    }
    det.add(Element::label(QStringLiteral("qrlserie"), {60, 0, 30, 12}, QStringLiteral("Serie:"),
                           detalhe));
    det.add(Element::dataField(QStringLiteral("qrdir_serie"), {92, 0, 30, 12},
                               QStringLiteral("IR_SERIE"), detalhe));
    det.add(Element::label(QStringLiteral("qrlnumero"), {125, 0, 40, 12}, QStringLiteral("Número:"),
                           detalhe));
    det.add(Element::dataField(QStringLiteral("qrdir_numero"), {167, 0, 60, 12},
                               QStringLiteral("IR_NUMERO"), detalhe));
    det.add(Element::label(QStringLiteral("qrldevolvida"), {xDevolvido, 0, 81, 12}, {}, detalhe,
                           Align::Right));
    det.beforePrint = [](Band& b, Context& c) {
        b.element(QStringLiteral("qrldevolvida")).text =
            quantidade(c.value(QStringLiteral("I_QUANTIDADE_DEVOLVIDA")).toDouble());
    };

    // The received quantity counts once per purchase line, however many rows returned it.
    const auto recebido = relatorios_compra::uma_vez_por(
        {QStringLiteral("N_NUMERO"), QStringLiteral("I_SEQ")}, QStringLiteral("I_QUANTIDADE"));
    // Creates the received and returned totals for one level. A line of 10 returned by two sales
    // items of 4 and 3 yields two rows; received counts 10 and not 20, returned adds to 7.
    const auto totais = [&](const QString& nome, Group* g) {
        r.addTotal(nome + QStringLiteral("_recebido"), {}, g).expression = recebido;
        r.addTotal(nome + QStringLiteral("_devolvido"), QStringLiteral("I_QUANTIDADE_DEVOLVIDA"),
                   g);
    };
    totais(QStringLiteral("linha"), &linha);
    totais(QStringLiteral("nota"), &nota);
    // A null group makes the totals run over the whole report.
    totais(QStringLiteral("geral"), nullptr);
    // Counts each invoice number once, however many rows it has, for the closing "Notas Fiscais"
    // text.
    r.addTotal(QStringLiteral("notas"), {}).expression =
        relatorios_compra::uma_vez_por({QStringLiteral("N_NUMERO")}, {});

    // A closing line: its caption, then received, returned and what is left to return.
    const auto fecho = [&](Band& b, const QString& nome, const QString& titulo, const Font& fonte) {
        // The caption ends 4 px before the received column, at 390 - 200 + 196 = 386.
        b.add(Element::label(QStringLiteral("qrl") + nome, {xQtde - 200, 1, 196, 12}, titulo, fonte,
                             Align::Right));
        for (const auto& [sufixo, xc] :
             {std::pair{"_recebido", xQtde}, std::pair{"_devolvido", xDevolvido},
              std::pair{"_devolver", xDevolver}}) {
            b.add(Element::label(QStringLiteral("qrt") + nome + QString::fromLatin1(sufixo),
                                 {xc, 1, 81, 12}, {}, fonte, Align::Right));
        }
        // The name is captured by copy because the handler runs at printing, when the string
        // passed to fecho() is gone. It also rebuilds the element names, so the prefixes and
        // suffixes here must match those added above.
        b.beforePrint = [nome](Band& banda, Context& c) {
            const double recebido = c.total(nome + QStringLiteral("_recebido"));
            const double devolvido = c.total(nome + QStringLiteral("_devolvido"));
            banda.element(QStringLiteral("qrt") + nome + QStringLiteral("_recebido")).text =
                quantidade(recebido);
            banda.element(QStringLiteral("qrt") + nome + QStringLiteral("_devolvido")).text =
                quantidade(devolvido);
            // Taken from the totals and not from I_QUANTIDADE_DEVOLVER: for 10 received and
            // returns of 4 and 3 that column holds 6 and 7, which would add to 13, while 3 are
            // left.
            banda.element(QStringLiteral("qrt") + nome + QStringLiteral("_devolver")).text =
                quantidade(recebido - devolvido);
            // The qrlnotas label is added to the summary band alone, so the other two footers must
            // not look for it.
            if (nome == QStringLiteral("geral")) {
                banda.element(QStringLiteral("qrlnotas")).text =
                    QStringLiteral("%1 Notas Fiscais")
                        .arg(static_cast<qlonglong>(c.total(QStringLiteral("notas"))));
            }
        };
    };
    fecho(r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_linha"), 14, &linha),
          QStringLiteral("linha"), QStringLiteral("TOTAL PRODUTO =>"), negrito);
    fecho(r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_nota"), 16, &nota),
          QStringLiteral("nota"), QStringLiteral("TOTAL NOTA =>"), negrito);

    Band& resumo = r.band(QStringLiteral("resumo"));
    // The summary's own caption gives way to the one fecho() adds.
    resumo.element(QStringLiteral("qrltotal_geral")).visible = false;
    resumo.add(Element::label(QStringLiteral("qrlnotas"), {0, 4, 150, 13}, {}, cabecalho));
    fecho(resumo, QStringLiteral("geral"), QStringLiteral("TOTAL GERAL =>"), cabecalho);
    // fecho() places its elements at 1 px from the top, as the group footers need; here they are
    // lowered to 4 to stand level with the invoice count. moveTop() shifts them without changing
    // their size.
    for (Element& e : resumo.elements) {
        if (e.name.startsWith(QStringLiteral("qrtgeral")) || e.name == QStringLiteral("qrlgeral")) {
            e.rect.moveTop(4);
        }
    }
}

}  // namespace relatorio_lote

void registra_tela_relatorio_nota_compra_lote() {
    // Each call of the factory returns a fresh window owned by the caller, so the batch typed in
    // one does not reach another.
    registerScreen(
        relatorio_lote::kTela, relatorio_lote::kTitulo,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<relatorio_lote::Tfrmrel_nota_fiscal_compra_lote>(pai);
        });
}

}  // namespace zx
