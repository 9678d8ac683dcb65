/*
 * Fills the employee, commission and hours of a workshop order's current item, and keeps the lines
 * of working periods behind those hours. A code typed or looked up is checked against CAD_PESSOA
 * before it reaches the item. For the hours, horas_item filters the employee lines to the item and
 * runs a modal window over the same dataset. The window's total travels back through the global
 * total_horas_funcionarios, which is cleared on show, filled on saving and read after the window
 * is gone. The dataset belongs to the closing window, so the modal one swaps in its own handlers
 * and must restore the former ones. liga_funcionarios_ordem_servico has to run on the lines first,
 * since it gives new ones their keys.
 */
#include "service_orders/umov_ordem_servico_funcionario.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/campo_funcionario.h"
#include "forms/codigos_cabecalho.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "service_orders/baixa_ordem_servico.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::ordem_servico {
namespace funcionario_detalhe {

using EstadoLinhaFuncionario = db::ClientDataSet::State;

// Name under which the MAX(SEQ) aggregate is registered and later looked up, so both places must
// use this constant.
const char* const kSequenciaFuncionario = "SEQUENCIA";

// Columns of the employees window, in order.
enum ColunaFuncionario { cFuncionario, cNome, cData, cHoraInicial, cHoraFinal, cTotalHoras };

// True while the current record holds changes not yet posted, whether it is new or already stored.
bool editando_funcionario(const db::ClientDataSet& ds) {
    return ds.state() == EstadoLinhaFuncionario::Edit ||
           ds.state() == EstadoLinhaFuncionario::Insert;
}

// A masked entry left empty reads as blanks, "_" and the ":" of the mask.
bool hora_em_branco(const QString& texto) {
    for (const QChar c : texto) {
        if (!c.isSpace() && c != QLatin1Char('_') && c != QLatin1Char(':')) {
            return false;
        }
    }
    // An empty text also ends here, since the loop finds nothing to object to. A single digit, as
    // in "0_:__", is enough to make the text not blank.
    return true;
}

// Hours and minutes of "h...h:mm" (anything after the minutes left out); none when unreadable.
std::optional<std::pair<int, int>> le_horas_minutos(const QString& texto) {
    // The pattern has no end anchor, which is what lets "25:30:00" read as 25 and 30. Six digits
    // of hours at most keep hours * 60 + minutes far inside an int: 999999:59 gives 59999999.
    static const QRegularExpression kFormaHora(QStringLiteral(R"(^\s*(\d{1,6})\s*:\s*(\d{1,2}))"));
    const auto m = kFormaHora.match(texto);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    // Excess minutes are refused rather than carried into the hours: "1:75" is unreadable, not
    // 2:15.
    if (min > 59) {
        return std::nullopt;
    }
    return std::pair{h, min};
}

// A time of day "hh:mm" in minutes; none when blank or unreadable.
std::optional<int> le_hora_dia(const QString& texto) {
    if (hora_em_branco(texto)) {
        return std::nullopt;
    }
    const auto hm = le_horas_minutos(texto);
    // This limit is what separates a time of day from a duration: "24:00" is refused here, while
    // le_duracao reads it as 1440 minutes.
    if (!hm || hm->first > 23) {
        return std::nullopt;
    }
    return hm->first * 60 + hm->second;
}

QString texto_funcionario(db::ClientDataSet& ds, const char* campo) {
    return ds.fieldByName(campo).asString();
}

// Opens the record for editing only when it is not open yet. A record being inserted stays in
// Insert, a state that confere_alteracao_funcionario relies on to recognise a new item.
void edita_funcionario(db::ClientDataSet& ds) {
    if (!editando_funcionario(ds)) {
        ds.edit();
    }
}

// What an item needs to know about a person. The defaults describe a code that was not found, so
// existe must be tested before the rest is used.
struct PessoaItem {
    bool existe = false;
    QString nome;
    bool da_empresa = false;  // seller or employee of the logged company
    double comissao = 0;
};

// Reads one person by code with a single query. When no row comes back, the result keeps its
// defaults, with existe false and no commission.
PessoaItem le_pessoa_item(db::Connection& banco, int codigo) {
    db::Statement st(
        banco,
        R"sql(SELECT CADASTRO, NOME, TIPO_FUNCIONARIO, TIPO_VENDEDOR, VEN_EMPRESA, FUN_EMPRESA, FUN_COMISSAO
 FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO)sql");
    st.param("CADASTRO") = codigo;
    st.execute();
    PessoaItem p;
    if (st.next()) {
        p.existe = true;
        p.nome = st.fieldByName("NOME").asString();
        // A role counts only when its type field reads "2" and its own company field equals the
        // logged company. The null test comes first so that a missing company is never compared as
        // a number.
        const auto papel = [&](const char* tipo, const char* empresa) {
            return st.fieldByName(tipo).asString() == QLatin1String("2") &&
                   !st.fieldByName(empresa).isNull() &&
                   st.fieldByName(empresa).asInteger() == empresa_atual;
        };
        // One valid role is enough. A seller of another company still qualifies as an employee of
        // this one, because each role is checked against its own company field.
        p.da_empresa =
            papel("TIPO_VENDEDOR", "VEN_EMPRESA") || papel("TIPO_FUNCIONARIO", "FUN_EMPRESA");
        // The commission comes from FUN_COMISSAO for sellers and employees alike, rounded to two
        // decimals before it is copied to the item.
        p.comissao = arredonda_valor(st.fieldByName("FUN_COMISSAO").asDouble(), 2);
    }
    st.close();
    return p;
}

// A code as typed: "0" in front, read as an integer; none when it cannot be read.
std::optional<int> le_codigo_funcionario(const QString& texto) {
    bool ok = false;
    // The leading zero turns a blank entry into code 0 instead of a failure. "12" becomes "012"
    // and reads as 12 in base ten, while "-5" becomes "0-5" and cannot be read.
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

// A stored item keeps its employee and commission once the order had listed items.
void confere_alteracao_funcionario(BaixaOrdemServico& janela) {
    auto& item = janela.cdsit_ordem_servico();
    // An item still being inserted is exempt, because it has no stored employee or commission to
    // protect.
    if (janela.permite_alterar_itens() || item.state() == EstadoLinhaFuncionario::Insert) {
        return;
    }
    mostra_mensagem(
        QStringLiteral("Não é Mais Permitido Alterar o % de Comissão na Ordem de Serviço."));
    // The pending edit is dropped and the grid told before the exception leaves. Abort then
    // unwinds through the caller, so neither the order's lock nor the employee fields are touched
    // after a refusal.
    item.cancel();
    ui::FonteDados::avisaMudanca(item);
    throw Abort();
}

// Copies the person to the item. The item must already be in edit or insert; both callers open it
// with edita_funcionario just before.
void preenche_funcionario_item(db::ClientDataSet& item, int codigo, const PessoaItem& p) {
    item.fieldByName("FUNCIONARIO").setValue(db::Value(codigo));
    item.fieldByName("NOME_FUNCIONARIO").setAsString(p.nome);
    item.fieldByName("PERCENTUAL_COMISSAO").setValue(db::Value(p.comissao));
}

// The company's record decides whether hours are entered through the employees window; a value
// other than "2" makes horas_item return without doing anything.
bool usa_tela_funcionarios() {
    return dm->qryempresa.fieldByName("USA_TELA_FUNCION_ORDEM_SERVICO").asString() ==
           QLatin1String("2");
}

}  // namespace funcionario_detalhe

// Keeps blank and unreadable apart: a blank text is 0 minutes, but "1:60" gives no value. "130:05"
// gives 7805.
std::optional<int> le_duracao(const QString& texto) {
    if (funcionario_detalhe::hora_em_branco(texto)) {
        return 0;
    }
    const auto hm = funcionario_detalhe::le_horas_minutos(texto);
    if (!hm) {
        return std::nullopt;
    }
    return hm->first * 60 + hm->second;
}

// Negative minutes are shown as zero. 1530 minutes split into 25 and 30 and give "25:30", or
// "25:30:00" with seconds, which are always zero because only minutes are counted.
QString formata_duracao(int minutos, bool segundos) {
    const int m = std::max(minutos, 0);
    QString t = QStringLiteral("%1:%2")
                    .arg(m / 60, 2, 10, QLatin1Char('0'))
                    .arg(m % 60, 2, 10, QLatin1Char('0'));
    if (segundos) {
        t += QStringLiteral(":00");
    }
    return t;
}

// Works in minutes since midnight: "08:00" to "12:30" is 750 - 480 = 270, returned as "04:30".
QString calcula_total_horas(const QString& inicial, const QString& final) {
    const auto i = funcionario_detalhe::le_hora_dia(inicial);
    const auto f = funcionario_detalhe::le_hora_dia(final);
    // No work across midnight: an end at or before the start counts nothing.
    if (!i || !f || *f == 0 || *f <= *i) {
        return formata_duracao(0);
    }
    return formata_duracao(*f - *i);
}

// Blank texts are tested before le_duracao, which would count them as 0: a blank plus "02:00"
// gives "00:00", not "02:00".
QString soma_horas(const QString& a, const QString& b) {
    if (funcionario_detalhe::hora_em_branco(a) || funcionario_detalhe::hora_em_branco(b)) {
        return formata_duracao(0);
    }
    const auto x = le_duracao(a);
    const auto y = le_duracao(b);
    if (!x || !y) {
        return formata_duracao(0);
    }
    // Durations: 25 hours stay 25:00, never a time of day.
    return formata_duracao(*x + *y);
}

void liga_funcionarios_ordem_servico(BaixaOrdemServico& janela, db::ClientDataSet& linhas) {
    using namespace funcionario_detalhe;
    // The lookup throws when the aggregate is not there yet, and that is the signal to add it. A
    // dataset that already has it is left alone, so the same name is not added twice.
    try {
        linhas.aggregateByName(kSequenciaFuncionario);
    } catch (const db::Error&) {
        // Over every loaded line of the order, whatever item the lines are filtered to.
        linhas.addAggregate(kSequenciaFuncionario, "MAX(SEQ)");
    }
    // The previous handler is captured by value and called first, so the values set here win. The
    // closing window is held by reference and must outlive the use of this handler.
    linhas.onNewRecord = [&janela, antes = linhas.onNewRecord](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        auto& item = janela.cdsit_ordem_servico();
        // The item's own order number is preferred; the order's header supplies it when the item
        // has none yet.
        db::Value numero = item.fieldByName("NUMERO").value();
        if (numero.isNull()) {
            numero = janela.cdsordem_servico().fieldByName("NUMERO").value();
        }
        // Read before SEQ is set on the new line. With no lines the maximum is null and numbering
        // starts at 1; with a maximum of 7 the new line gets 8.
        const db::Value maior = ds.aggregateByName(kSequenciaFuncionario).value();
        ds.fieldByName("EMPRESA").setValue(db::Value(empresa_atual));
        ds.fieldByName("NUMERO").setValue(numero);
        // ITEM takes the item's SEQ, the same value horas_item filters by. With another value, a
        // new line would drop out of the window's view.
        ds.fieldByName("ITEM").setValue(db::Value(item.fieldByName("SEQ").asInteger()));
        ds.fieldByName("SEQ").setValue(db::Value((maior.isNull() ? 0 : maior.asInteger()) + 1));
    };
    linhas.afterPost = [antes = linhas.afterPost](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // A line must name a person who exists.
        const db::Value codigo = ds.fieldByName("FUNCIONARIO").value();
        // The null test keeps an empty code from being looked up. Since the check runs after the
        // post, code that posts a line must expect it to be gone afterwards, as terminaLinha does.
        if (codigo.isNull() || !forms::le_funcionario(codigo.asInteger(), false).existe) {
            ds.deleteRecord();
        }
    };
}

void funcionario_item_digitado(BaixaOrdemServico& janela, const QString& texto) {
    using namespace funcionario_detalhe;
    // Must come before everything else: it throws when the item may not change, and nothing has
    // been locked or edited by then.
    confere_alteracao_funcionario(janela);
    auto& item = janela.cdsit_ordem_servico();
    const auto codigo = le_codigo_funcionario(texto);
    PessoaItem p;
    if (codigo) {
        p = le_pessoa_item(janela.banco(), *codigo);
    }
    // The order is locked before the item enters edit. The person has been read by now, but an
    // invalid code still takes the lock, because clearing the fields is a change too.
    janela.bloqueia_ordem_servico();
    edita_funcionario(item);
    // Dereferencing the code is sound here, as p.existe can be true only when a code was read and
    // looked up.
    if (p.existe && p.da_empresa) {
        preenche_funcionario_item(item, *codigo, p);
        return;
    }
    if (p.existe) {
        mostra_mensagem(
            p.nome +
            QStringLiteral(" Não está configurado como Funcionário ou Vendedor. Verifique..."));
    }
    // Reached by an unreadable code, an unknown one, or a person without a role in this company.
    // Only the last gets a message; in all three cases the former employee and commission are
    // removed together.
    item.fieldByName("FUNCIONARIO").clear();
    item.fieldByName("NOME_FUNCIONARIO").clear();
    item.fieldByName("PERCENTUAL_COMISSAO").clear();
}

void consulta_funcionario_item(BaixaOrdemServico& janela) {
    using namespace funcionario_detalhe;
    if (!janela.edicao_habilitada()) {
        return;
    }
    auto& item = janela.cdsit_ordem_servico();
    forms::define_filtro_pessoa(forms::Vendedores | forms::Funcionarios);
    texto_retorno = item.fieldByName("NOME_FUNCIONARIO").asString();
    // Zero stands for "nothing chosen". Without this reset, a code left by an earlier lookup would
    // be taken as the answer when this one is closed without a choice.
    codigo_retorno = 0;
    abre_tela_ou_avisa(QStringLiteral("frmcons_pessoa"), QStringLiteral("Consulta de Pessoas"),
                       janela.janela());
    titulo_tela_atual = janela.janela()->windowTitle();
    if (codigo_retorno == 0) {
        return;
    }
    const int codigo = codigo_retorno;
    // The permission is checked only after a choice was made, so a user may browse people on a
    // protected item and is refused when trying to apply one.
    confere_alteracao_funcionario(janela);
    const PessoaItem p = le_pessoa_item(janela.banco(), codigo);
    janela.bloqueia_ordem_servico();
    edita_funcionario(item);
    // The lookup listed sellers and employees already: no company test here.
    if (p.existe) {
        preenche_funcionario_item(item, codigo, p);
    } else {
        item.fieldByName("FUNCIONARIO").clear();
        item.fieldByName("NOME_FUNCIONARIO").clear();
        // Here the commission becomes 0 rather than null, unlike the typed path, which clears it.
        item.fieldByName("PERCENTUAL_COMISSAO").setValue(db::Value(0.0));
    }
}

// Runs the employees window for the current item and stores its total in HORAS. Returns silently
// when the closing window has no employee lines (a null dataset), is not in edit, or the company
// does not use this window.
void horas_item(BaixaOrdemServico& janela) {
    using namespace funcionario_detalhe;
    db::ClientDataSet* linhas = janela.cdsit_ordem_servico_funcionario();
    if (!linhas || !janela.edicao_habilitada() || !usa_tela_funcionarios()) {
        return;
    }
    auto& item = janela.cdsit_ordem_servico();
    // An open line is abandoned before the filter changes, since it may belong to the item shown
    // previously.
    if (editando_funcionario(*linhas)) {
        linhas->cancel();
    }
    // The filter stays after the window: the lines shown are the item's.
    linhas->setFilter("ITEM = " + std::to_string(item.fieldByName("SEQ").asInteger()));
    linhas->setFiltered(true);
    ui::FonteDados::avisaMudanca(*linhas);
    {
        // The inner block destroys the window before the total is used, so the dataset has its
        // former handlers back by the time the item is edited.
        Tfrmmov_ordem_servico_funcionario janela_funcionarios(janela, janela.janela());
        janela_funcionarios.exec();
    }
    titulo_tela_atual = janela.janela()->windowTitle();
    // Empty means the window was left without saving, and HORAS stays as it was. Saving with no
    // lines gives "00:00:00", which is not empty and does set HORAS to "00:00".
    if (total_horas_funcionarios.isEmpty()) {
        return;
    }
    edita_funcionario(item);
    // Adding to "00:00" only drops the seconds: "25:45:00" is stored as "25:45".
    item.fieldByName("HORAS").setAsString(
        soma_horas(QStringLiteral("00:00"), total_horas_funcionarios));
}

// ---- The employees window
// ------------------------------------------------------------------------

struct Tfrmmov_ordem_servico_funcionario::Impl {
    Impl(BaixaOrdemServico& b, db::ClientDataSet& l) : baixa(b), linhas(l) {}

    BaixaOrdemServico& baixa;
    db::ClientDataSet& linhas;
    QTableView* dbfuncionario = nullptr;
    ui::ModeloGrade* modelo = nullptr;
    ui::GradeItens* itens = nullptr;
    QPushButton* btngravar = nullptr;

    // The closing window's dataset outlives this window: what it held before is put back.
    std::function<void(db::ClientDataSet&)> antesIncluir, novaLinha;
    std::function<void(db::Field&, const QString&)> textoFuncionario, textoInicial, textoFinal;

    int colunaAtual() const { return dbfuncionario->currentIndex().column(); }
    // An empty grid counts as being on the last line too: with no current line, -1 is compared
    // with 0 - 1.
    bool ultimaLinha() const { return modelo->linhaAtual() >= modelo->rowCount() - 1; }
    bool semFuncionario() const { return linhas.fieldByName("FUNCIONARIO").isNull(); }

    // The person typed or chosen: code and name of anybody who exists, both emptied otherwise.
    void aplicaFuncionario(const std::optional<int>& codigo) {
        using namespace funcionario_detalhe;
        // An unreadable code is not looked up; it becomes a default Funcionario and takes the same
        // path as an unknown one. No role or company is tested here, unlike for the item's own
        // employee.
        const forms::Funcionario f =
            codigo ? forms::le_funcionario(*codigo, false) : forms::Funcionario{};
        edita_funcionario(linhas);
        if (f.existe) {
            linhas.fieldByName("FUNCIONARIO").setValue(db::Value(*codigo));
            linhas.fieldByName("NOME_FUNCIONARIO").setAsString(f.nome);
        } else {
            linhas.fieldByName("FUNCIONARIO").clear();
            linhas.fieldByName("NOME_FUNCIONARIO").clear();
        }
    }

    // Recomputes the line's total from both hours, so it reads "00:00" until the second one is
    // filled in. The line must be in edit when this runs.
    void totalLinha() {
        using namespace funcionario_detalhe;
        const QString i = texto_funcionario(linhas, "HORA_INICIAL");
        const QString f = texto_funcionario(linhas, "HORA_FINAL");
        linhas.fieldByName("TOTAL_HORAS")
            .setAsString(hora_em_branco(i) || hora_em_branco(f) ? formata_duracao(0)
                                                                : calcula_total_horas(i, f));
    }

    // "Total Horas" is never typed: reaching it ends the line.
    void terminaLinha() {
        const int linha = modelo->linhaAtual();
        // With a line below, the cursor just moves there. If there is none, or the move fails, the
        // current line is posted explicitly.
        if (linha + 1 < modelo->rowCount() && modelo->vaiPara(linha + 1)) {
            itens->vaiParaColuna(funcionario_detalhe::cFuncionario);
            return;
        }
        if (funcionario_detalhe::editando_funcionario(linhas)) {
            linhas.post();
        }
        // Position and count are read again because posting can remove the line: afterPost deletes
        // one whose employee is missing or unknown. Only when nothing lies below is a new line
        // started.
        if (modelo->linhaAtual() + 1 < modelo->rowCount()) {
            itens->vaiParaColuna(funcionario_detalhe::cFuncionario);
            modelo->vaiPara(modelo->linhaAtual() + 1);
            itens->vaiParaColuna(funcionario_detalhe::cFuncionario);
        } else {
            itens->novaLinha();
        }
    }

    // Receives the column the cursor is heading for and returns the one it should land on. While
    // the model is changing, or with no current line, the column is returned untouched so that no
    // line is edited or ended by accident.
    int saltaColuna(int coluna) {
        if (modelo->mudando() || modelo->linhaAtual() < 0) {
            return coluna;
        }
        switch (coluna) {
            case funcionario_detalhe::cNome:
                return funcionario_detalhe::cData;
            case funcionario_detalhe::cData:
                // Passing through the date fills in the current day, but only when it is empty, so
                // a date already typed is kept. This puts the line in edit even if nothing else is
                // entered.
                if (linhas.fieldByName("DATA").isNull()) {
                    ui::Janela::executa([this] {
                        funcionario_detalhe::edita_funcionario(linhas);
                        linhas.fieldByName("DATA").setValue(db::Value(relogio().date()));
                    });
                }
                return coluna;
            case funcionario_detalhe::cTotalHoras:
                ui::Janela::executa([this] { terminaLinha(); });
                return coluna;
            default:
                return coluna;
        }
    }

    void consultaFuncionario(QWidget* janela) {
        // Only employees are listed here, while the item's lookup also offers sellers.
        forms::define_filtro_pessoa(forms::Funcionarios);
        texto_retorno = linhas.fieldByName("NOME_FUNCIONARIO").asString();
        codigo_retorno = 0;
        abre_tela_ou_avisa(QStringLiteral("frmcons_pessoa"), QStringLiteral("Consulta de Pessoas"),
                           janela);
        titulo_tela_atual = janela->windowTitle();
        if (codigo_retorno != 0) {
            aplicaFuncionario(codigo_retorno);
        }
    }

    void cadastroPessoa(QWidget* janela) {
        forms::define_filtro_pessoa(0);
        abre_tela_ou_avisa(QStringLiteral("frmcad_pessoa"), QStringLiteral("Cadastro de Pessoas"),
                           janela);
        titulo_tela_atual = janela->windowTitle();
        // The registration screen has its own privileges, so those of the closing window are
        // loaded again on return.
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, baixa.tela_privilegio());
    }

    // Returns true when the key was handled here. Keys with a modifier are turned down first, so
    // Shift+F4, for example, does not open the lookup.
    bool tecla(QWidget* janela, int k, Qt::KeyboardModifiers mods) {
        if (mods != Qt::NoModifier) {
            return false;
        }
        const int coluna = colunaAtual();
        // The way out of the grid: Enter on the date of a last line without an employee goes to
        // the save button instead of on to the hours. The date is the column to test because the
        // name column is skipped.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && coluna == funcionario_detalhe::cData &&
            ultimaLinha() && semFuncionario()) {
            btngravar->setFocus();
            return true;
        }
        if (coluna == funcionario_detalhe::cFuncionario && k == Qt::Key_F3) {
            cadastroPessoa(janela);
            return true;
        }
        if (coluna == funcionario_detalhe::cFuncionario && k == Qt::Key_F4) {
            consultaFuncionario(janela);
            return true;
        }
        return false;
    }

    void gravar(QDialog* janela) {
        // A line not yet posted is discarded and does not count in the total. This includes one
        // holding nothing but its automatic date.
        if (funcionario_detalhe::editando_funcionario(linhas)) {
            linhas.cancel();
        }
        int minutos = 0;
        {
            ui::FonteDados::Pausa pausa(linhas);
            // Walks the lines the filter lets through, which are the current item's. Periods of
            // 02:30 and 23:15 add 150 + 1395 = 1545 minutes, giving "25:45:00"; a total that
            // cannot be read adds nothing.
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                minutos += le_duracao(linhas.fieldByName("TOTAL_HORAS").asString()).value_or(0);
            }
        }
        total_horas_funcionarios = formata_duracao(minutos, true);
        janela->accept();
    }
};

// The closing window must have an employee dataset: the pointer is dereferenced here without a
// test, and horas_item checks it beforehand.
Tfrmmov_ordem_servico_funcionario::Tfrmmov_ordem_servico_funcionario(BaixaOrdemServico& baixa,
                                                                     QWidget* pai)
    : ui::Janela(pai), d_(std::make_unique<Impl>(baixa, *baixa.cdsit_ordem_servico_funcionario())) {
    using namespace funcionario_detalhe;
    setObjectName(QStringLiteral("frmmov_ordem_servico_funcionario"));
    setWindowTitle(QStringLiteral("Funcionários da Ordem de Serviço"));
    auto& ds = d_->linhas;
    // The former handlers are saved before any is replaced. Saved later, they would be this
    // window's own lambdas, and the destructor would leave the dataset calling into a destroyed
    // object.
    d_->antesIncluir = ds.beforeInsert;
    d_->novaLinha = ds.onNewRecord;
    d_->textoFuncionario = ds.fieldByName("FUNCIONARIO").onSetText;
    d_->textoInicial = ds.fieldByName("HORA_INICIAL").onSetText;
    d_->textoFinal = ds.fieldByName("HORA_FINAL").onSetText;

    ds.fieldByName("FUNCIONARIO").onSetText = [this](db::Field&, const QString& texto) {
        d_->aplicaFuncionario(le_codigo_funcionario(texto));
    };
    // Shared by both hours, so changing either one brings the line's total up to date.
    const auto hora = [this](db::Field& f, const QString& texto) {
        f.setAsString(texto.trimmed());
        d_->totalLinha();
    };
    ds.fieldByName("HORA_INICIAL").onSetText = hora;
    ds.fieldByName("HORA_FINAL").onSetText = hora;

    auto* corpo = new QVBoxLayout(this);
    d_->dbfuncionario = new QTableView(this);
    d_->dbfuncionario->setObjectName(QStringLiteral("dbfuncionario"));
    d_->modelo = new ui::ModeloGrade(ds, d_->dbfuncionario);
    // The columns must stay in the order of ColunaFuncionario, because saltaColuna and tecla
    // compare grid positions with that enumeration.
    d_->modelo->defineColunas({
        {"FUNCIONARIO", QStringLiteral("Funcionario")},
        {"NOME_FUNCIONARIO", QStringLiteral("Nome do Funcionario"), {}, true},
        {"DATA", QStringLiteral("Data")},
        {"HORA_INICIAL", QStringLiteral("Hora Inicial")},
        {"HORA_FINAL", QStringLiteral("Hora Final")},
        {"TOTAL_HORAS", QStringLiteral("Total Horas"), {}, true},
    });
    ui::ligaGrade(d_->dbfuncionario, d_->modelo);
    d_->dbfuncionario->horizontalHeader()->setStretchLastSection(true);
    d_->itens = new ui::GradeItens(d_->dbfuncionario, d_->modelo);
    // The date is left out of this test on purpose of the rule itself: it is filled just by
    // passing through its column, so a line with only a date still counts as untouched.
    d_->itens->linhaIntocada = [this] {
        return d_->semFuncionario() &&
               hora_em_branco(texto_funcionario(d_->linhas, "HORA_INICIAL")) &&
               hora_em_branco(texto_funcionario(d_->linhas, "HORA_FINAL"));
    };
    d_->itens->saltoColuna = [this](int coluna) { return d_->saltaColuna(coluna); };
    d_->itens->tecla = [this](int k, Qt::KeyboardModifiers mods) {
        return d_->tecla(this, k, mods);
    };
    d_->itens->confirmaExclusao = [] {
        return mostra_confirmacao(
            QStringLiteral("Confirma a exclusão do Funcionario da Ordem de Serviço ?"));
    };
    corpo->addWidget(d_->dbfuncionario);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    const auto botao = [this, botoes](const char* nome, const QString& texto,
                                      std::function<void()> acao) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // In a dialog, Qt lets Enter press an auto-default button. Turning that off keeps Enter in
        // the grid from saving or closing the window.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [acao] { executa(acao); });
        botoes->addWidget(b);
        return b;
    };
    d_->btngravar = botao("btngravar", QStringLiteral("Gravar"), [this] { d_->gravar(this); });
    botao("btnsair", QStringLiteral("Sair"), [this] { reject(); });
    corpo->addLayout(botoes);
    resize(720, 360);
}

Tfrmmov_ordem_servico_funcionario::~Tfrmmov_ordem_servico_funcionario() {
    auto& ds = d_->linhas;
    // A line left half typed is not kept behind the closing window's back.
    if (funcionario_detalhe::editando_funcionario(ds)) {
        // Done while this window's handlers and the state they use still exist; d_ is released
        // only after this body ends.
        ds.cancel();
    }
    ds.beforeInsert = d_->antesIncluir;
    ds.onNewRecord = d_->novaLinha;
    ds.fieldByName("FUNCIONARIO").onSetText = d_->textoFuncionario;
    ds.fieldByName("HORA_INICIAL").onSetText = d_->textoInicial;
    ds.fieldByName("HORA_FINAL").onSetText = d_->textoFinal;
    ui::FonteDados::avisaMudanca(ds);
}

void Tfrmmov_ordem_servico_funcionario::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    // Cleared on each show, so the empty text remains unless gravar runs. Without it, leaving
    // through "Sair" would hand horas_item the total of an earlier item.
    total_horas_funcionarios.clear();
    titulo_tela_atual = windowTitle();
    d_->dbfuncionario->setFocus();
}

}  // namespace zx::ordem_servico
