/*
 * Builds the account statement report, detailed or summarised, from a filter window whose ticks
 * choose one of four layouts. monta_membro fixes the layout and empties the remembered balances;
 * consulta and escolhe_relatorio both read that layout, so it has to run before them for the
 * selected and printed columns to agree. Balances that are not columns of the query come from
 * SaldosConta, which looks them up by account and day and remembers the answers. Print handlers on
 * the account's header, detail and footer fill the balance labels and share one running balance.
 */
#include "reports/finance/extrato_financeiro.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/report/number_format.h"
#include "platform/report/report.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>

#include <vector>

namespace zx::relatorios_financeiros {
namespace extrato_financeiro {

using report::Align;

// Used by the value columns and by the labels filled in code, so both print alike.
const QString kDinheiro = QStringLiteral(",0.00");

// Each look-up reads the account's entries from the latest back, the first row its answer.
const char* const kBuscas[] = {
    "SELECT FIRST 1 SEQ, DATA, SALDO FROM CAD_IT_CONTA WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA"
    " AND DATA < :DATA ORDER BY DATA DESC, SEQ DESC",
    "SELECT FIRST 1 SEQ, DATA, SALDO FROM CAD_IT_CONTA WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA"
    " AND DATA = :DATA ORDER BY DATA DESC, SEQ DESC",
    "SELECT FIRST 1 SEQ, DATA, SALDO FROM CAD_IT_CONTA WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA"
    " AND DATA >= :DATA ORDER BY DATA DESC, SEQ DESC",
};

const char* const kOrigem = R"sql(
  FROM CAD_IT_CONTA I
  LEFT OUTER JOIN CAD_CONTA C ON (C.EMPRESA = I.EMPRESA
                              AND C.CADASTRO = I.CONTA)
)sql";

// The SELECT list, GROUP BY and the two orders of one layout.
struct Variante {
    const char* colunas;
    // This piece and the two orders begin with a line break, so they can be appended directly
    // after the filter.
    const char* agrupa;
    // Puts the account code first, the alphabetical order the description. Both keep the code
    // ahead of the date, so accounts sharing a description do not mix their rows and break the
    // group on I_CONTA.
    const char* numerica;
    const char* alfabetica;
};

// Grouped on every column, so equal rows alone merge; within an account the entries come in
// the order the stored balances run.
const Variante kLancamentos{
    R"sql(SELECT I.CONTA I_CONTA, C.DESCRICAO C_DESCRICAO, I.SEQ I_SEQ, I.DATA I_DATA,
       I.DOCUMENTO I_DOCUMENTO, I.NUMERO I_NUMERO, I.PARCELA I_PARCELA, I.HISTORICO I_HISTORICO,
       I.REFERENCIA I_REFERENCIA, I.DEBITO I_DEBITO, I.CREDITO I_CREDITO, I.SALDO I_SALDO)sql",
    "\n GROUP BY I.CONTA, C.DESCRICAO, I.DATA, I.SEQ, I.DOCUMENTO, I.NUMERO, I.PARCELA,"
    "\n          I.HISTORICO, I.REFERENCIA, I.DEBITO, I.CREDITO, I.SALDO",
    "\n ORDER BY I.CONTA, C.DESCRICAO, I.DATA, I.SEQ, I.DOCUMENTO, I.NUMERO, I.PARCELA,"
    "\n          I.HISTORICO, I.REFERENCIA, I.DEBITO, I.CREDITO, I.SALDO",
    "\n ORDER BY C.DESCRICAO, I.CONTA, I.DATA, I.SEQ, I.DOCUMENTO, I.NUMERO, I.PARCELA,"
    "\n          I.HISTORICO, I.REFERENCIA, I.DEBITO, I.CREDITO, I.SALDO"};

// The customer is grouped on but is not a printed column, so two customers with the same reference
// on one day stay two lines. The stored balance belongs to a single entry and cannot be summed,
// which is why this layout selects none and prints a running one.
const Variante kDiaCliente{
    R"sql(SELECT I.CONTA I_CONTA, C.DESCRICAO C_DESCRICAO, I.DATA I_DATA, I.CLIENTE I_CLIENTE,
       I.REFERENCIA I_REFERENCIA, SUM(I.DEBITO) I_DEBITO, SUM(I.CREDITO) I_CREDITO)sql",
    "\n GROUP BY I.CONTA, C.DESCRICAO, I.DATA, I.CLIENTE, I.REFERENCIA",
    "\n ORDER BY I.CONTA, C.DESCRICAO, I.DATA, I.CLIENTE, I.REFERENCIA",
    "\n ORDER BY C.DESCRICAO, I.CONTA, I.DATA, I.REFERENCIA, I.CLIENTE"};

const Variante kDia{
    R"sql(SELECT I.CONTA I_CONTA, C.DESCRICAO C_DESCRICAO, I.DATA I_DATA, SUM(I.DEBITO) I_DEBITO,
       SUM(I.CREDITO) I_CREDITO)sql",
    "\n GROUP BY I.CONTA, C.DESCRICAO, I.DATA",
    "\n ORDER BY I.CONTA, C.DESCRICAO, I.DATA",
    "\n ORDER BY C.DESCRICAO, I.CONTA, I.DATA"};

// The default serves both Dia and Resumo: they read the same rows, one per account and day, and
// differ only in totals and in where the balance comes from.
const Variante& variante(LayoutExtrato l) {
    switch (l) {
    case LayoutExtrato::Lancamentos: return kLancamentos;
    case LayoutExtrato::DiaCliente: return kDiaCliente;
    default: return kDia;
    }
}

// Where the window's balances go in place of a column of the query.
const std::string kSaldoCalculado = "SALDO_CALCULADO";

// The balance must stay the last column, because escolhe_relatorio places its labels by the widths
// before it. Each layout's widths add up to 718, for example 118 + 3 x 200 for Dia, so a wider
// column has to take its room from another.
std::vector<forms::ColunaRelatorio> colunas(LayoutExtrato l) {
    const auto valor = [](const char* titulo, const char* campo, double largura, bool soma) {
        return forms::ColunaRelatorio{QString::fromUtf8(titulo), campo, largura, Align::Right, kDinheiro, soma};
    };
    switch (l) {
    case LayoutExtrato::Lancamentos:
        return {{QStringLiteral("Data"), "I_DATA", 58},
                {QStringLiteral("Doc"), "I_DOCUMENTO", 30},
                {QStringLiteral("Número"), "I_NUMERO", 50, Align::Right},
                {QStringLiteral("Parc"), "I_PARCELA", 30, Align::Right},
                {QStringLiteral("Histórico"), "I_HISTORICO", 170},
                {QStringLiteral("Referência"), "I_REFERENCIA", 140},
                valor("Débito", "I_DEBITO", 80, true),
                valor("Crédito", "I_CREDITO", 80, true),
                valor("Saldo", "I_SALDO", 80, false)};
    case LayoutExtrato::DiaCliente:
        return {{QStringLiteral("Data"), "I_DATA", 70},
                {QStringLiteral("Referência"), "I_REFERENCIA", 318},
                valor("Débito", "I_DEBITO", 110, true),
                valor("Crédito", "I_CREDITO", 110, true),
                valor("Saldo", kSaldoCalculado.c_str(), 110, false)};
    case LayoutExtrato::Dia:
    case LayoutExtrato::Resumo: {
        // The summary prints the same columns as Dia but without account totals. Balances are not
        // summed in any layout.
        const bool somas = l == LayoutExtrato::Dia;
        return {{QStringLiteral("Data"), "I_DATA", 118},
                valor("Débito", "I_DEBITO", 200, somas),
                valor("Crédito", "I_CREDITO", 200, somas),
                valor("Saldo", kSaldoCalculado.c_str(), 200, false)};
    }
    }
    return {};
}

// The running balance of the summed layouts, started once in each account from the balance
// before the account's first printed day, whatever value it later passes through.
struct Corrida {
    bool iniciada = false;
    double saldo = 0;
};

// The names the layouts give the balance labels of the account's header, its detail and its
// footer.
struct NomesSaldo {
    const char* data_anterior;
    const char* saldo_anterior;
    // Null when the query's own I_SALDO column already prints the balance, in which case no detail
    // handler is attached.
    const char* detalhe;
    // Null when the account's footer shows no balance.
    const char* rodape;
};

NomesSaldo nomes(LayoutExtrato l) {
    switch (l) {
    case LayoutExtrato::Lancamentos: return {"qrldata_anterior", "qrlsaldo_anterior", nullptr, "qrlsaldo_atual"};
    case LayoutExtrato::DiaCliente:
        return {"qrldata_anterior_agrupar_cliente", "qrlsaldo_anterior_agrupar_cliente",
                "qrlsaldo_atual_agrupar_dia_cliente", "qrlsaldo_atual_agrupar_cliente"};
    case LayoutExtrato::Dia:
        return {"qrldata_anterior_agrupar_dia", "qrlsaldo_anterior_agrupar_dia", "qrlsaldo_atual_agrupar_dia",
                "qrlsaldo_final_agrupar_dia"};
    case LayoutExtrato::Resumo: break;
    }
    return {"qrldata_anterior", "qrlsaldo_anterior", "qrlsaldo", nullptr};
}

// Runs `antes` (what the frame put there), then `depois`.
void encadeia(report::Band& b, report::BandHandler depois) {
    // The earlier handler is moved into the new one before the assignment replaces it. Running it
    // first lets the later handler overwrite the texts it has set.
    b.beforePrint = [antes = std::move(b.beforePrint), depois = std::move(depois)](report::Band& banda,
                                                                                report::Context& c) {
        if (antes) {
            antes(banda, c);
        }
        depois(banda, c);
    };
}

int conta_linha(report::Context& c) {
    return c.value(QStringLiteral("I_CONTA")).toInt();
}
QDate data_linha(report::Context& c) {
    return c.value(QStringLiteral("I_DATA")).toDate();
}

}  // namespace extrato_financeiro

// Constructor and destructor are defined where db::Statement is a complete type, which destroying
// the held statements requires.
SaldosConta::SaldosConta() = default;
SaldosConta::~SaldosConta() = default;

// Only the answers go; the statement objects in consultas_ are kept for the next run.
void SaldosConta::esquece() {
    for (auto& r : respostas_) {
        r.clear();
    }
}

// With entries of balance 100 on the 3rd, then 80 and 50 on the 5th, asking for the 5th gives 100
// for the first query, 50 for the second, and for the third the last entry from the 5th onwards.
// The number of the Busca value indexes kBuscas, respostas_ and consultas_ alike, so the
// enumeration must follow the order of the queries.
SaldoGravado SaldosConta::busca(Busca b, int conta, const QDate& data) {
    const auto i = static_cast<std::size_t>(b);
    // The key leaves out empresa_atual, so remembered answers hold for one company only.
    const auto chave = std::make_pair(conta, data);
    if (const auto it = respostas_[i].find(chave); it != respostas_[i].end()) {
        return it->second;
    }
    if (!consultas_[i]) {
        // Each statement is created on its first use and afterwards only given new parameters.
        consultas_[i] = std::make_unique<db::Statement>(dm->Firebird, extrato_financeiro::kBuscas[i]);
    }
    db::Statement& st = *consultas_[i];
    st.param("EMPRESA") = empresa_atual;
    st.param("CONTA") = conta;
    st.param("DATA") = data;
    // Counts queries really run; an answer found in the map has returned before this point.
    if (b == Busca::Anterior) {
        ++buscas_saldo_anterior;
    }
    st.execute();
    SaldoGravado s;
    if (st.next()) {
        s.achado = true;
        // Fields are numbered from 0 and SEQ is the first, so 1 is DATA and 2 is SALDO. Changing
        // the SELECT lists means changing these too.
        s.data = st.field(1).asDate();
        s.saldo = st.field(2).asDouble();
    }
    st.close();
    // A search that found nothing is remembered as well, with achado false, so it is not repeated
    // for the same account and day.
    respostas_[i].emplace(chave, s);
    return s;
}

namespace extrato_financeiro {

forms::DeclaracaoRelatorio declaracao_extrato(bool detalhado) {
    forms::DeclaracaoRelatorio d;
    d.tela = detalhado ? QStringLiteral("frmrel_extrato_financeiro_detalhado")
                       : QStringLiteral("frmrel_extrato_financeiro_resumido");
    d.titulo = d.titulo_relatorio = detalhado ? QStringLiteral("Relatório do Extrato Financeiro Detalhado")
                                              : QStringLiteral("Relatório do Extrato Financeiro Resumido");
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("I");

    forms::FiltroData data;
    data.legenda = QStringLiteral("Data do Lançamento");
    data.coluna = QStringLiteral("I.DATA");
    d.datas = {data};

    forms::FiltroCodigo conta;
    conta.chave = QStringLiteral("conta");
    conta.legenda = conta.rotulo = conta.assunto = QStringLiteral("Conta");
    conta.tabela = "CAD_CONTA";
    conta.coluna = QStringLiteral("I.CONTA");
    conta.tela_cadastro = QStringLiteral("frmcad_conta");
    conta.tela_consulta = QStringLiteral("frmcons_conta");
    d.codigos = {conta};

    forms::GrupoOpcoes agrupar{QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}};
    // Only the customer box is declared here; the constructor adds the "Dia" box to the same
    // group. The summary window leaves the group without options.
    if (detalhado) {
        agrupar.opcoes.push_back({QStringLiteral("cbagrupar_cliente"), QStringLiteral("Dia / Cliente"), false});
    }
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}}, agrupar,
                forms::ordem_numerica_alfabetica()};
    // These are the columns of the window's basic layout; escolhe_relatorio asks for them again
    // once the ticks have settled the layout.
    d.colunas = colunas(detalhado ? LayoutExtrato::Lancamentos : LayoutExtrato::Resumo);
    return d;
}

}  // namespace extrato_financeiro

RelatorioExtrato::RelatorioExtrato(bool detalhado, QWidget* pai)
    : forms::JanelaRelatorio(extrato_financeiro::declaracao_extrato(detalhado), pai), detalhado_(detalhado) {
    // The summary window leaves before agrupar_dia_ is created, so other methods must test
    // detalhado_ before touching that box.
    if (!detalhado_) {
        return;
    }
    // Both widgets are found by the object names given in declaracao_extrato; renaming them there
    // breaks these look-ups.
    auto* cliente = findChild<QCheckBox*>(QStringLiteral("cbagrupar_cliente"));
    auto* grupo = findChild<QGroupBox*>(QStringLiteral("gbagrupar"));
    agrupar_dia_ = new QCheckBox(QStringLiteral("Dia"), grupo);
    agrupar_dia_->setObjectName(QStringLiteral("cbagrupar_dia"));
    grupo->layout()->addWidget(agrupar_dia_);
    // The two groupings exclude each other; unticking one ticks nothing.
    for (auto [caixa, outra] : {std::pair{cliente, agrupar_dia_}, std::pair{agrupar_dia_, cliente}}) {
        // Ticking "Dia" unticks the customer box, whose own handler then receives false and does
        // nothing, so the two do not call each other endlessly. The other box is captured by value
        // because the loop variable is gone when the signal arrives.
        connect(caixa, &QCheckBox::toggled, this, [outra](bool marcada) {
            if (marcada) {
                outra->setChecked(false);
            }
        });
    }
}

RelatorioExtrato::~RelatorioExtrato() = default;

// Leaves the filter text untouched and uses the call to settle the state the rest of the run
// depends on.
void RelatorioExtrato::monta_membro(QString&) {
    if (!detalhado_) {
        layout_ = LayoutExtrato::Resumo;
    } else if (marcada(QStringLiteral("cbagrupar_cliente"))) {
        layout_ = LayoutExtrato::DiaCliente;
    } else if (agrupar_dia_->isChecked()) {
        layout_ = LayoutExtrato::Dia;
    } else {
        layout_ = LayoutExtrato::Lancamentos;
    }
    // Every run reads the balances as the database holds them then.
    saldos_.esquece();
}

// The filter follows the join directly, so it has to bring its own WHERE, and it must come before
// GROUP BY and ORDER BY. Without the numeric tick the order is alphabetical.
std::string RelatorioExtrato::consulta(const std::string& filtro) const {
    const extrato_financeiro::Variante& v = extrato_financeiro::variante(layout_);
    std::string sql = v.colunas;
    sql += extrato_financeiro::kOrigem;
    sql += filtro;
    sql += v.agrupa;
    sql += marcada(QStringLiteral("cbordem_numerica")) ? v.numerica : v.alfabetica;
    return sql;
}

std::unique_ptr<report::Report> RelatorioExtrato::escolhe_relatorio(int papel) {
    using namespace extrato_financeiro;
    using report::Band;
    using report::Context;
    using report::Element;
    // The handlers capture this copy, so a report already built keeps its layout when a later run
    // changes layout_.
    const LayoutExtrato layout = layout_;
    const std::vector<forms::ColunaRelatorio> cols = colunas(layout);
    auto r = forms::pagina_padrao(cols, false, papel);
    // Totals are the account's only; the report has none of its own.
    r->band(QStringLiteral("resumo")).visible = false;

    forms::GrupoRelatorio g;
    g.nome = QStringLiteral("conta");
    g.campo = QStringLiteral("I_CONTA");
    g.cabecalho = {{{}, "I_CONTA", 50, Align::Right}, {{}, "C_DESCRICAO", 330}};
    const bool somas = layout != LayoutExtrato::Resumo;
    g.somas = somas;
    if (somas) {
        g.rotulo = [](Context&) { return QStringLiteral("Totais ==>"); };
    }
    // The account's header and footer bands are fetched only after this call, under names carrying
    // the group's "conta".
    forms::agrupa_pagina(*r, cols, g);

    // The balance column: where the labels of the header, detail and footer stand.
    double x_saldo = 0;
    // Adds up every width but the last, giving the left edge of the balance column: 638 for the
    // entries, 608 for DiaCliente and 518 for the two daily layouts.
    for (std::size_t i = 0; i + 1 < cols.size(); ++i) {
        x_saldo += cols[i].largura;
    }
    const double largura_saldo = cols.back().largura - 4;
    const report::Font negrito{QStringLiteral("Arial"), 8.25, true};
    const report::Font detalhe_negrito{QStringLiteral("Arial"), 6.75, true};
    const NomesSaldo n = nomes(layout);
    // The handlers keep this bare pointer to a member of the window, so the report must not be
    // printed after the window is destroyed.
    SaldosConta* saldos = &saldos_;
    // Shared ownership keeps the running balance alive in the handlers after this function
    // returns, and lets header, detail and footer work on the same value.
    auto corrida = std::make_shared<Corrida>();
    const auto texto = [](double v) { return report::formatNumber(v, kDinheiro); };

    // Starting the report again clears whatever running balance an earlier pass left behind.
    r->beforePrint = [antes = std::move(r->beforePrint), corrida](Context& c) {
        antes(c);
        *corrida = {};
    };

    // Header: the balance before the account's first printed row. The entries and summary
    // layouts name the day of that balance, and leave both blank when there is none; "Dia"
    // starts its running balance from it, 0 when there is none.
    Band& cab = r->band(QStringLiteral("cabecalho_conta"));
    // "Saldo Anterior do Dia  dd/mm/aaaa  ==>" ends at the balance column; the description gives
    // way to it.
    const double x_rotulo = x_saldo - 254;
    // For the entries the label starts at 638 - 254 = 384, leaving the description its declared
    // 330; in DiaCliente it starts at 354 and the description shrinks to 300.
    cab.element(QStringLiteral("qrdconta_c_descricao")).rect.setWidth(x_rotulo - 54);
    cab.add(Element::label(QLatin1String(n.data_anterior), {x_rotulo, 2, x_saldo - x_rotulo - 4, 13}, {}, negrito,
                           Align::Right));
    cab.add(Element::label(QLatin1String(n.saldo_anterior), {x_saldo, 2, largura_saldo, 13}, {}, negrito,
                           Align::Right));
    // Resetting the running balance here makes the account's first detail line look up its own
    // starting value; otherwise it would carry on from the previous account.
    encadeia(cab, [n, layout, saldos, corrida, texto](Band& b, Context& c) {
        *corrida = {};
        const SaldoGravado s = saldos->busca(SaldosConta::Busca::Anterior, conta_linha(c), data_linha(c));
        Element& rotulo = b.element(QLatin1String(n.data_anterior));
        Element& valor = b.element(QLatin1String(n.saldo_anterior));
        if (layout == LayoutExtrato::Dia) {
            rotulo.text = QStringLiteral("Saldo Inicial ==>");
            valor.text = texto(s.saldo);
            return;
        }
        rotulo.text = s.achado ? QStringLiteral("Saldo Anterior do Dia  ") + s.data.toString(QStringLiteral("dd/MM/yyyy")) +
                                     QStringLiteral("  ==>")
                               : QString();
        valor.text = s.achado ? texto(s.saldo) : QString();
    });

    // Detail: the running balance of the summed layouts, the day's closing balance of the
    // summary; the stored balance of the entries is a column of the query.
    if (n.detalhe) {
        Band& det = r->band(QStringLiteral("detalhe"));
        // The element's name is the field's in lower case behind "qrd". It is renamed and loses
        // its field and mask because the query returns no SALDO_CALCULADO; from then on it is
        // found only as n.detalhe, and the handler supplies its text already formatted.
        Element& e = det.element(QStringLiteral("qrd") + QString::fromStdString(kSaldoCalculado).toLower());
        e.name = QLatin1String(n.detalhe);
        e.field.clear();
        e.mask.clear();
        if (layout != LayoutExtrato::Resumo) {
            e.font = detalhe_negrito;
        }
        encadeia(det, [n, layout, saldos, corrida, texto](Band& b, Context& c) {
            const int conta = conta_linha(c);
            const QDate data = data_linha(c);
            double saldo = 0;
            // The summary takes the balance of the day's last stored entry and accumulates nothing
            // from line to line.
            if (layout == LayoutExtrato::Resumo) {
                saldo = saldos->busca(SaldosConta::Busca::Dia, conta, data).saldo;
            } else {
                // The starting balance is strictly earlier than the first printed day, so that
                // day's movements are not counted twice. The header asked for the same account and
                // day, so the answer is normally remembered already.
                if (!corrida->iniciada) {
                    corrida->saldo = saldos->busca(SaldosConta::Busca::Anterior, conta, data).saldo;
                    corrida->iniciada = true;
                }
                // Credits raise the balance and debits lower it: from 100, a line with credit 50
                // and debit 30 prints 120, and a following debit of 20 prints 100.
                corrida->saldo += c.value(QStringLiteral("I_CREDITO")).toDouble() -
                                  c.value(QStringLiteral("I_DEBITO")).toDouble();
                saldo = corrida->saldo;
            }
            b.element(QLatin1String(n.detalhe)).text = texto(saldo);
        });
    }

    // Footer: the account's latest stored balance, or, in "Dia", the running balance of its
    // last printed day.
    if (n.rodape) {
        Band& rod = r->band(QStringLiteral("rodape_conta"));
        rod.add(Element::label(QLatin1String(n.rodape), {x_saldo, 4, largura_saldo, 13}, {}, negrito, Align::Right));
        // By now the running balance includes the account's last detail line, which is what Dia
        // prints. The other layouts look up the latest entry from the row's day onwards with no
        // upper date: if the printed period ends on the 10th and an entry exists on the 15th, the
        // balance of the 15th appears. With no entry found the label is blank.
        encadeia(rod, [n, layout, saldos, corrida, texto](Band& b, Context& c) {
            QString saldo = texto(corrida->saldo);
            if (layout != LayoutExtrato::Dia) {
                const SaldoGravado s = saldos->busca(SaldosConta::Busca::Ultimo, conta_linha(c), data_linha(c));
                saldo = s.achado ? texto(s.saldo) : QString();
            }
            b.element(QLatin1String(n.rodape)).text = saldo;
        });
    }
    return r;
}

}  // namespace zx::relatorios_financeiros
