/*
 * Builds a filter window and the printed report of hours worked on service orders, one line per
 * time entry, with totals per order, optionally per employee, and overall. The declaration
 * describes the filters, options and columns, and the window class turns the ticked boxes into SQL
 * and then adds groups, totals and footers to the report. The query and the layout both read the
 * same "Funcionário" box, and they must agree: the groups rely on rows arriving sorted by their
 * keys. Durations are summed as whole minutes and turned back into text only when a footer prints.
 */
#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "purchasing/filtros_relatorio_compra.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "service_orders/umov_ordem_servico_funcionario.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QShowEvent>

#include <memory>
#include <string>

namespace zx::relatorios_vendas {
namespace horas_trabalhadas {

using report::Align;
using report::Band;
using report::BandKind;
using report::Context;
using report::Element;
using report::Font;

// The same key goes into the declaration and the screen registration, so both refer to one window.
const QString kTela = QStringLiteral("frmrel_ordem_servico_horas_trabalhada");
const QString kTitulo = QStringLiteral("Relatório das Horas Trabalhadas nas Ordens de Serviço ");

// The minutes of a stored total. The employee window always stores "HH:MM"; a text it cannot
// have written (empty, unreadable) counts nothing rather than stopping the report.
int minutos(const QString& texto) {
    return ordem_servico::le_duracao(texto).value_or(0);
}

// Outer joins keep an entry whose order or person row is missing; its O_ or F_ columns are then
// null. The order is matched on company and number together. The text ends at the joins, so the
// filter and the GROUP BY can follow it directly.
const char* const kSelecao =
    R"sql( SELECT O.NUMERO O_NUMERO, O.EMISSAO O_EMISSAO, O.DATA_FECHAMENTO O_DATA_FECHAMENTO, I.FUNCIONARIO I_FUNCIONARIO,
F.NOME F_NOME, I.DATA I_DATA, I.HORA_INICIAL I_HORA_INICIAL, I.HORA_FINAL I_HORA_FINAL, I.TOTAL_HORAS
I_TOTAL_HORAS
 FROM MOV_IT_ORDEM_SERVICO_FUNCIO I
 LEFT OUTER JOIN MOV_ORDEM_SERVICO O ON (O.EMPRESA = I.EMPRESA
AND O.NUMERO  = I.NUMERO)
 LEFT OUTER JOIN CAD_PESSOA F ON(F.CADASTRO = I.FUNCIONARIO) )sql";

// The nine columns, the employee's first or the order's first. Entries alike in all of them
// are one line: the entry's own keys are left out on purpose.
const char* const kColunasFuncionario =
    "I.FUNCIONARIO, F.NOME, O.NUMERO, O.EMISSAO, O.DATA_FECHAMENTO, I.DATA, I.HORA_INICIAL, "
    "I.HORA_FINAL, I.TOTAL_HORAS";
// Each list serves as GROUP BY and also as the default ORDER BY, so its first column decides which
// rows are adjacent. A selected column must appear in both lists, or the grouped query is invalid.
// Because identical entries merge, two equal lines of 01:30 add 90 minutes to the totals, not 180.
const char* const kColunasOrdem =
    "O.NUMERO, O.EMISSAO, O.DATA_FECHAMENTO, I.FUNCIONARIO, F.NOME, I.DATA, I.HORA_INICIAL, "
    "I.HORA_FINAL, I.TOTAL_HORAS";
// The code follows the name so that two employees with the same name do not have their rows mixed,
// which would break the employee group into pieces.
const char* const kOrdemAlfabetica =
    "F.NOME, I.FUNCIONARIO, O.NUMERO, O.EMISSAO, O.DATA_FECHAMENTO, I.DATA, I.HORA_INICIAL, "
    "I.HORA_FINAL, I.TOTAL_HORAS";

forms::DeclaracaoRelatorio declaracao_horas() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    // "O" is the alias kSelecao gives to the order table; the filter columns below use the query's
    // aliases too and must change with them.
    d.alias = QStringLiteral("O");
    d.datas = {relatorios_compra::periodo("data_emissao", "Data da Emissão", "Emissão",
                                          "da Emissão", "O.EMISSAO"),
               relatorios_compra::periodo("data_fechamento", "Data do Fechamento", "Fechamento",
                                          "do Fechamento", "O.DATA_FECHAMENTO")};

    forms::FiltroCodigo funcionario;
    funcionario.chave = QStringLiteral("funcionario");
    funcionario.legenda = funcionario.rotulo = funcionario.assunto = QStringLiteral("Funcionário");
    funcionario.tabela = "CAD_PESSOA";
    funcionario.campo_nome = "NOME";
    // People are looked up without the company, as in the CAD_PESSOA join of kSelecao. The company
    // enters only through the role expression below, which yields '2' for an accepted employee and
    // '1' otherwise, including when either field is null.
    funcionario.por_empresa = false;
    // An employee of the company in use; any other person is named and refused.
    funcionario.coluna_papel = "IIF(TIPO_FUNCIONARIO = '2' AND FUN_EMPRESA = :EMPRESA, '2', '1')";
    funcionario.texto_papel =
        QStringLiteral(" Não está configurado como Funcionário. Verifique...");
    funcionario.tipos_pessoa.funcionarios = true;
    funcionario.tela_cadastro = QStringLiteral("frmcad_pessoa");
    funcionario.tela_consulta = QStringLiteral("frmcons_pessoa");
    funcionario.coluna = QStringLiteral("I.FUNCIONARIO");
    d.codigos = {funcionario};

    // The keys given here are the object names the constructor searches for. The boxes start on
    // "Nenhum" and "Numérica", a pair that agrees with semGrupo(); showEvent() then moves to the
    // employee grouping.
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_funcionario"), QStringLiteral("Funcionário"), false}}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordem "),
                 true,
                 {{QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), false},
                  {QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), true}}}};
    // The field names must be aliases from kSelecao. The first four widths add up to 80 + 95 + 90
    // + 90 = 355, the position ajusta_relatorio() uses for the totals, so a change of width or
    // order here has to be carried over there.
    d.colunas = {{QStringLiteral("Número"), "O_NUMERO", 80, Align::Right},
                 {QStringLiteral("Data"), "I_DATA", 95},
                 {QStringLiteral("Hora Inicial"), "I_HORA_INICIAL", 90},
                 {QStringLiteral("Hora Final"), "I_HORA_FINAL", 90},
                 {QStringLiteral("Total Horas"), "I_TOTAL_HORAS", 90, Align::Right}};
    return d;
}

// Ties the grouping and order boxes together, and reads them again in consulta() and
// ajusta_relatorio() rather than keeping a copy of the choice.
class Tfrmrel_ordem_servico_horas_trabalhada : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_ordem_servico_horas_trabalhada(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_horas(), pai) {
        // The base constructor has to have created the boxes by now. findChild returns null for a
        // name that does not match the declaration, and the pointers are used later without a
        // check.
        nenhum_ = findChild<QCheckBox*>(QStringLiteral("cbagrupar_nenhum"));
        funcionario_ = findChild<QCheckBox*>(QStringLiteral("cbagrupar_funcionario"));
        alfabetica_ = findChild<QCheckBox*>(QStringLiteral("cbordem_alfabetica"));
        numerica_ = findChild<QCheckBox*>(QStringLiteral("cbordem_numerica"));
        // Ungrouped entries go by order number only.
        connect(nenhum_, &QCheckBox::toggled, this, [this](bool marcado) {
            if (marcado) {
                semGrupo();
            }
        });
        // Only makes the name order available again; the order already ticked stays as it is.
        connect(funcionario_, &QCheckBox::toggled, this, [this](bool marcado) {
            if (marcado) {
                alfabetica_->setEnabled(true);
            }
        });
    }

protected:
    void showEvent(QShowEvent* e) override {
        forms::JanelaRelatorio::showEvent(e);
        if (!aberta_) {
            // Set on the first show, so showing the window again does not override the user's
            // choices from here.
            aberta_ = true;
            // It opens on the employees, by name.
            funcionario_->setChecked(true);
            // Comes after the grouping box, whose toggled handler enables this one; consulta()
            // ignores a name order that is ticked but disabled.
            alfabetica_->setChecked(true);
        }
    }

    // Calls semGrupo() directly because toggled is emitted only when a box changes state, so an
    // already ticked "Nenhum" would not restore the numeric order.
    void limpa_membro() override { semGrupo(); }

    std::string consulta(const std::string& filtro) const override {
        const bool agrupado = funcionario_->isChecked();
        const char* grupo = agrupado ? kColunasFuncionario : kColunasOrdem;
        // The enabled test matters: without grouping, sorting by name would scatter the rows of
        // one order and split its total.
        const bool alfabetica = alfabetica_->isEnabled() && alfabetica_->isChecked();
        // The filter lands between the joins and GROUP BY, the place of a WHERE clause. Without
        // the name order, the grouping list itself sorts the rows: by employee code and then order
        // when grouped, by order number otherwise.
        return std::string(kSelecao) + filtro + " GROUP BY " + grupo + " ORDER BY " +
               (alfabetica ? kOrdemAlfabetica : grupo);
    }

    void ajusta_relatorio(report::Report& r) override {
        const bool agrupado = funcionario_->isChecked();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        const double w = r.page.contentWidthPx();
        // Where the "Total Horas" column stands: the totals print under it.
        const double xTotal = 355;
        const double larguraTotal = 86;

        // The date of the work, without the time of day the column may carry.
        Band& detalhe = r.band(QStringLiteral("detalhe"));
        Element& data = detalhe.element(QStringLiteral("qrdi_data"));
        // The field binding is dropped so that the text set before each line prints is what shows;
        // a null date prints blank.
        data.field.clear();
        detalhe.beforePrint = [](Band& b, Context& c) {
            const QVariant v = c.value(QStringLiteral("I_DATA"));
            b.element(QStringLiteral("qrdi_data")).text =
                v.isNull() ? QString()
                           : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        };

        // Totals in minutes, added as the lines print and started afresh by every pass.
        const auto entrada = [](Context& c) {
            return static_cast<double>(minutos(c.text(QStringLiteral("I_TOTAL_HORAS"))));
        };
        // Stays null when not grouping; the later blocks test this pointer to decide whether the
        // employee's total, header and footer exist.
        report::Group* gFuncionario = nullptr;
        if (agrupado) {
            gFuncionario =
                &r.addGroup(QStringLiteral("funcionario"), QStringLiteral("I_FUNCIONARIO"));
        }
        report::Group& gOrdem = r.addGroup(QStringLiteral("ordem"), {});
        if (agrupado) {
            // An order worked on by two employees is one group under each of them.
            gOrdem.key = [](Context& c) {
                // Employee 7 and employee 9 on order 120 give "7|120" and "9|120", so the total
                // restarts between them. The separator keeps 1 with 23 apart from 12 with 3.
                return QVariant(c.text(QStringLiteral("I_FUNCIONARIO")) + u'|' +
                                c.text(QStringLiteral("O_NUMERO")));
            };
        } else {
            gOrdem.keyField = QStringLiteral("O_NUMERO");
        }
        // The same expression feeds each level; the group passed in decides where a total
        // restarts, and the one without a group runs through the whole report. Lines of 90 and 45
        // minutes give their order 135.
        r.addTotal(QStringLiteral("minutos_ordem"), {}, &gOrdem).expression = entrada;
        if (gFuncionario) {
            r.addTotal(QStringLiteral("minutos_funcionario"), {}, gFuncionario).expression =
                entrada;
        }
        r.addTotal(QStringLiteral("minutos_geral"), {}).expression = entrada;

        // A footer's rule, caption and time; the employee's caption is the name.
        const auto linhaTotal = [&](Band& b, const QString& nome, const QString& rotulo,
                                    const QString& total, bool nomeFuncionario,
                                    double inicioRegra) {
            // The rule ends at 355 + 86 = 441, the right edge of the time. It starts at 155 for
            // the order and employee footers and at 0 for the grand total.
            b.add(Element::line(QStringLiteral("qrlinha_") + nome, {inicioRegra, 1},
                                {xTotal + larguraTotal, 1}));
            b.add(Element::label(QStringLiteral("qrl") + nome, {0, 4, xTotal - 5, 13}, rotulo,
                                 negrito, Align::Right));
            b.add(Element::label(QStringLiteral("qrt") + nome, {xTotal, 4, larguraTotal, 13}, {},
                                 negrito, Align::Right));
            // Captures copies, not references, because the handler runs at print time, when this
            // function's locals no longer exist.
            b.beforePrint = [nome, total, nomeFuncionario](Band& banda, Context& c) {
                if (nomeFuncionario) {
                    banda.element(QStringLiteral("qrl") + nome).text =
                        c.text(QStringLiteral("F_NOME")) + QStringLiteral(" ==>");
                }
                banda.element(QStringLiteral("qrt") + nome).text =
                    ordem_servico::formata_duracao(static_cast<int>(c.total(total)));
            };
        };

        if (gFuncionario) {
            Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_funcionario"),
                                  16, gFuncionario);
            cab.add(Element::label(QStringLiteral("qrlfuncionario"), {0, 2, 75, 13},
                                   QStringLiteral("Funcionário:"), negrito));
            cab.add(Element::dataField(QStringLiteral("qrdi_funcionario"), {75, 2, 50, 13},
                                       QStringLiteral("I_FUNCIONARIO"), negrito, Align::Right));
            cab.add(Element::dataField(QStringLiteral("qrdf_nome"), {130, 2, w - 130, 13},
                                       QStringLiteral("F_NOME"), negrito));
        }
        Band& fimOrdem =
            r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_ordem"), 20, &gOrdem);
        linhaTotal(fimOrdem, QStringLiteral("total_ordem"),
                   QStringLiteral("Total da Ordem de Serviço ==>"), QStringLiteral("minutos_ordem"),
                   false, xTotal - 200);
        if (gFuncionario) {
            Band& fimFuncionario = r.addBand(
                BandKind::GroupFooter, QStringLiteral("rodape_funcionario"), 20, gFuncionario);
            // The caption passed here is replaced at print time, since the flag that follows asks
            // for the employee's name.
            linhaTotal(fimFuncionario, QStringLiteral("total_funcionario"),
                       QStringLiteral("Total do Funcionário ==>"),
                       QStringLiteral("minutos_funcionario"), true, xTotal - 200);
        }
        Band& resumo = r.band(QStringLiteral("resumo"));
        // Empties the existing summary band first, so the grand total is its only content.
        resumo.elements.clear();
        linhaTotal(resumo, QStringLiteral("total_geral"),
                   QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), QStringLiteral("minutos_geral"),
                   false, 0);
    }

private:
    // "Nenhum": numeric order, "Alfabética" out of reach.
    void semGrupo() {
        // Ticks "Numérica" before disabling the other box, so the visible choice matches the order
        // consulta() will use.
        numerica_->setChecked(true);
        alfabetica_->setEnabled(false);
    }

    QCheckBox* nenhum_ = nullptr;
    QCheckBox* funcionario_ = nullptr;
    QCheckBox* alfabetica_ = nullptr;
    QCheckBox* numerica_ = nullptr;
    bool aberta_ = false;
};

}  // namespace horas_trabalhadas

void registra_ordem_servico_horas_trabalhada() {
    using horas_trabalhadas::kTela;
    // Only a factory is registered: the window is built when the lambda is called, and the caller
    // receives ownership.
    registerScreen(kTela, horas_trabalhadas::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<horas_trabalhadas::Tfrmrel_ordem_servico_horas_trabalhada>(pai);
    });
}

}  // namespace zx::relatorios_vendas
