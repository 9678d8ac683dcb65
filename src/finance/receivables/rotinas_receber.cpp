/*
 * Supports settling a customer's receivable titles and the windows where that work is typed. A
 * settlement run locks the open titles, reads the highest payment numbers in the same transaction
 * and, once its payments are stored, prints the receipt or corrects the receipt number on its
 * rows. Other functions validate typed cheques, dates, header customers and required fields,
 * either writing to the dataset or throwing Abort to stop the action. Much of the input and output
 * travels through login-state globals such as empresa_atual, cliente_selecionado, total_baixa and
 * texto_retorno, so these must be set before a call and may differ after it. User actions wired to
 * buttons, menus and F4 run through ui::Janela::executa.
 */
#include "finance/receivables/rotinas_receber.h"

#include "app/pos/comprovante_nao_fiscal.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/biblioteca_relatorios.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "forms/codigos_cabecalho.h"
#include "forms/janela_movimento.h"
#include "forms/estado_consulta.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/numero_editado.h"
#include "sales/rotinas_venda.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include <optional>

namespace zx {

namespace {

// Builds the key from the current row. Both queries below select these five columns under the same
// names, so a title locked by one is found under an equal key in the numbers read by the other.
ChaveTituloTravado chave_lida(db::Statement& st) {
    return {st.fieldByName("CAIXA").asString(), st.fieldByName("DOCUMENTO").asString(),
            st.fieldByName("NUMERO").asInteger(), st.fieldByName("SERIE").asString(),
            st.fieldByName("PARCELA").asInteger()};
}

}  // namespace

// The locks belong to `tx`, so the payments must be written in this same transaction. The balances
// returned are those to pay from, not ones a window loaded earlier.
std::map<ChaveTituloTravado, TituloTravado> trava_titulos_cliente(db::Transaction& tx, int cliente) {
    tx.startIfNone();
    db::Statement st(dm->Firebird, R"sql(SELECT CAIXA, DOCUMENTO, NUMERO, SERIE, PARCELA, SALDO, VENCIMENTO,
 ULTIMA_DATA_PAGAMENTO FROM MOV_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE AND SALDO > 0
 FOR UPDATE WITH LOCK)sql",
                     &tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CLIENTE") = cliente;
    st.execute();
    std::map<ChaveTituloTravado, TituloTravado> titulos;
    // Firebird locks each row as it is fetched, so this loop has to run to the end. Leaving it
    // early would leave the remaining titles unlocked.
    while (st.next()) {
        TituloTravado& t = titulos[chave_lida(st)];
        t.saldo = st.fieldByName("SALDO").isNull() ? 0 : st.fieldByName("SALDO").asDouble();
        t.vencimento = st.fieldByName("VENCIMENTO").asDate();
        t.ultima_data_pagamento = st.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
    }
    return titulos;
}

// Titles without payments give no row here. `proxima` then creates their entry at 0 and answers 1,
// while a title whose highest SEQ is 3 gets 4 and then 5 within the same run.
SequenciasPagamentoReceber::SequenciasPagamentoReceber(db::Transaction& tx, int cliente) {
    tx.startIfNone();
    db::Statement st(dm->Firebird, R"sql(SELECT CAIXA, DOCUMENTO, NUMERO, SERIE, PARCELA, MAX(SEQ) SEQ
 FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE
 GROUP BY CAIXA, DOCUMENTO, NUMERO, SERIE, PARCELA)sql",
                     &tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CLIENTE") = cliente;
    st.execute();
    while (st.next()) {
        ultima_[chave_lida(st)] = st.fieldByName("SEQ").asInteger();
    }
}

// Reads the totals from the globals, so it must run before another settlement overwrites them. An
// open fiscal receipt ends the work in the first branch, and the thermal one is tried only when
// none was opened.
void imprime_comprovante_baixa(ComprovanteBaixaLote& fiscal, int forma, bool avisa_erro) {
    if (fiscal.aberto()) {
        fiscal.imprime("INDICE_CNF_CONTAS_RECEBER", forma, total_baixa, valor_recebido_baixa,
                       total_juros, total_desconto);
        // The rows were stamped with the receipt the till was to record; a receipt the printer
        // left unfinished was recorded as none, and its number goes to the till's next one.
        const ComprovanteGravado& p = fiscal.previsto();
        const ComprovanteGravado& g = ultimo_comprovante_nao_fiscal;
        if (g.caixa == p.caixa && g.ano == p.ano && g.numero == p.numero) {
            return;
        }
        // The payments are already committed, so the correction needs a transaction of its own.
        db::Transaction tx(dm->Firebird);
        tx.start();
        // The rows are found by the predicted receipt they were stamped with, not by title, so one
        // statement corrects all payment rows of the run.
        db::Statement st(dm->Firebird, R"sql(UPDATE MOV_IT_CONTAS_RECEBER SET COMPROVANTE_CAIXA = :CAIXA,
 COMPROVANTE_ANO = :ANO, COMPROVANTE_NUMERO = :NUMERO WHERE EMPRESA = :EMPRESA AND COMPROVANTE_CAIXA = :P_CAIXA
 AND COMPROVANTE_ANO = :P_ANO AND COMPROVANTE_NUMERO = :P_NUMERO)sql",
                         &tx);
        // A number of 0 means nothing was recorded, and the three columns become NULL together.
        // For example, rows stamped 57 take 58 if the till recorded 58, and lose the reference if
        // it recorded none.
        const bool gravado = g.numero > 0;
        st.param("CAIXA") = gravado ? db::Value(g.caixa) : db::Value();
        st.param("ANO") = gravado ? db::Value(g.ano) : db::Value();
        st.param("NUMERO") = gravado ? db::Value(g.numero) : db::Value();
        st.param("EMPRESA") = empresa_atual;
        st.param("P_CAIXA") = p.caixa;
        st.param("P_ANO") = p.ano;
        st.param("P_NUMERO") = p.numero;
        st.execute();
        tx.commit();
        return;
    }
    // The thermal receipt stands in wherever the fiscal printer prints none: also on a
    // fiscal-printer workstation whose till issues no non-fiscal receipts.
    if (emite_comprovante_nao_fiscal_caixa() || origem_dados != QLatin1String("Servidor") ||
        !verifica_parametro_empresa(QStringLiteral("UTILIZA_IMPRESSORA_TERMICA"))) {
        return;
    }
    // A failure derived from std::exception ends here, because the payments are already stored and
    // the caller must go on. `avisa_erro` decides only whether the user hears of it.
    try {
        chama_dll_relatorios<imprime_comprovante_nao_fiscal_t>(
            "imprime_comprovante_nao_fiscal", cliente_selecionado, forma, arredonda_valor(total_baixa),
            arredonda_valor(total_juros), arredonda_valor(total_desconto));
    } catch (const std::exception& e) {
        if (avisa_erro) {
            mostra_mensagem(QStringLiteral("Erro ao tentar imprimir o comprovante não fiscal: ") +
                            QString::fromUtf8(e.what()));
        }
    }
}

void campo_lista_memoria(db::ClientDataSet& ds, const char* nome, db::ColumnInfo::Type tipo, int tamanho) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    ds.addFieldDef(f);
}

QLineEdit* edit_nomeado(QWidget* pai, const char* nome, bool leitura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (leitura) {
        e->setReadOnly(true);
        // A read-only line edit still accepts focus in Qt. Without this, Tab and clicks would stop
        // in a box that cannot be typed into.
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

void define_campos_cheque_digitado(db::ClientDataSet& ds) {
    using Tipo = db::ColumnInfo::Type;
    // The size matters for the text columns only, so the others leave it at 0.
    const auto campo = [&ds](const char* nome, Tipo tipo, int tamanho = 0) {
        campo_lista_memoria(ds, nome, tipo, tamanho);
    };
    campo("SEQ", Tipo::Integer);
    campo("BANCO", Tipo::Integer);
    campo("NOME_BANCO", Tipo::String, 50);
    campo("AGENCIA", Tipo::String, 20);
    campo("NUMERO_CONTA", Tipo::String, 20);
    campo("NUMERO_CHEQUE", Tipo::Integer);
    campo("VENCIMENTO", Tipo::Date);
    campo("DIAS", Tipo::Integer);
    campo("VALOR", Tipo::Float);
    campo("TITULAR", Tipo::String, 80);
    campo("OBSERVACAO", Tipo::String, 80);
    ds.addAggregate("TOTAL", "SUM(VALOR)");
    ds.addAggregate("SEQUENCIA", "MAX(SEQ)");
}

void grava_valor_celula(db::Field& campo, const QString& texto) {
    const ui::NumeroEditado n = ui::numeroDaCelula(campo, texto, 2);
    // Tested before the parse result, so passing through a cell never rewrites its field or raises
    // a message about it.
    if (!n.alterado) {
        return;
    }
    if (!n.lido) {
        mostra_mensagem(QStringLiteral("'%1' não é um valor numérico válido. Verifique...").arg(texto.trimmed()));
        return;
    }
    campo.setValue(db::Value(*n.valor));
}

std::vector<ui::ColunaGrade> colunas_cheque_digitado() {
    return {{"BANCO", QStringLiteral("Banco")},
            {"NOME_BANCO", QStringLiteral("Nome do Banco"), {}, true},
            {"AGENCIA", QStringLiteral("Agência")},
            {"NUMERO_CONTA", QStringLiteral("Nº Conta")},
            {"NUMERO_CHEQUE", QStringLiteral("Nº Cheque")},
            {"VENCIMENTO", QStringLiteral("Vencto")},
            {"DIAS", QStringLiteral("Dias")},
            {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
            {"TITULAR", QStringLiteral("Nome do Títular do Cheque")}};
}

// Each refusal clears the fields before its message, since the message with `true` ends the call
// and nothing after it runs. The comparison is strict: with a base of 10/03, typing 10/03 gives
// DIAS 0 and 25/03 gives 15.
void vencimento_digitado(db::ClientDataSet& ds, db::Field& f, const QString& texto, const QDate& base,
                         const QString& invalida, const QString& anterior) {
    if (texto.trimmed().isEmpty() || ui::mascaraVazia(texto, QStringLiteral("##/##/####"))) {
        f.clear();
        ds.fieldByName("DIAS").clear();
        return;
    }
    const std::optional<QDate> d = ui::leData(texto.trimmed());
    if (!d) {
        f.clear();
        ds.fieldByName("DIAS").clear();
        // The code below relies on this call not returning, because `d` is empty here and is
        // dereferenced next.
        mostra_mensagem(invalida + texto, true);
    }
    if (*d < base) {
        f.clear();
        ds.fieldByName("DIAS").clear();
        mostra_mensagem(anterior, true);
    }
    f = *d;
    ds.fieldByName("DIAS") = static_cast<int>(base.daysTo(*d));
}

// The counterpart of `vencimento_digitado`, going from days to date: with a base of 10/03, "30"
// gives 09/04. Blank text, "12a" or a number too large for an int all count as not typed.
void dias_digitados(db::ClientDataSet& ds, const QString& texto, const QDate& base) {
    bool ok = false;
    const int dias = texto.trimmed().toInt(&ok);
    if (!ok) {
        ds.fieldByName("DIAS").clear();
        // The fallback is the clock's current date, not `base`, so the row still has a due date.
        ds.fieldByName("VENCIMENTO") = relogio().date();
        return;
    }
    ds.fieldByName("DIAS") = dias;
    ds.fieldByName("VENCIMENTO") = base.addDays(dias);
}

void cadastra_pessoa_nova(QWidget* chamador) {
    // Must be declared before the selection is cleared, because it holds the selection to put
    // back. Being a local, it does so on leaving the function, even when the screen throws.
    const SelecaoPessoaGuardada selecao;
    limpa_selecao_pessoa();
    abreTela(QStringLiteral("frmcad_pessoa"), chamador);
}

// Wraps the handler the provider already has, so that handler must be assigned first. Assigning
// `beforeUpdateRecord` afterwards would drop this wrapper.
void audita_sob_tela(db::Provider& provider, std::function<int()> tela) {
    provider.beforeUpdateRecord = [audita = provider.beforeUpdateRecord, tela = std::move(tela)](
                                      db::Provider& p, db::DeltaRecord& d, db::UpdateKind k, bool& a) {
        const int em_uso = tela_sistema_atual;
        // `tela` is asked again for every row, so its answer may change between rows of one save.
        tela_sistema_atual = tela();
        try {
            audita(p, d, k, a);
        } catch (...) {
            // The screen in use is put back on failure too, otherwise the window would go on
            // working under the other screen's number.
            tela_sistema_atual = em_uso;
            throw;
        }
        tela_sistema_atual = em_uso;
    };
}

void liga_teclas_consulta_movimento(forms::JanelaMovimento& janela) {
    forms::JanelaMovimento* j = &janela;
    janela.defineTecla(
        Qt::Key_H,
        [j] {
            // Without a current header row there is no record to build the history filter from, so
            // the key does nothing.
            if (j->cabecalho().active() && !j->cabecalho().isEmpty()) {
                filtro_relatorio = monta_filtro_historico_registro(j->cabecalho());
                abreTela(QStringLiteral("frmcons_historico_sistema"), j);
                // The opened screen works on the same global title and rights, so they are set
                // back to this window's as soon as it closes.
                restaura_tela(dm->Firebird, *j);
            }
        },
        Qt::ControlModifier);
    janela.defineTecla(Qt::Key_F2, [j] {
        abreTela(QStringLiteral("frmcons_produto_individual"), j);
        restaura_tela(dm->Firebird, *j);
    });
}

namespace {

class TeclaConsultaNumero : public QObject {
public:
    // The watched widget is the parent, so the filter is destroyed along with it and needs no
    // other owner.
    TeclaConsultaNumero(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Only plain F4 is taken, so Alt+F4 still reaches the window system's close command.
        // Returning true keeps the field from handling the key as well.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4 &&
            static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
            ui::Janela::executa(acao_);
            return true;
        }
        return false;
    }

private:
    std::function<void()> acao_;
};

}  // namespace

void liga_consulta_numero_movimento(forms::JanelaMovimento& janela, QAbstractButton* botao, std::function<void()> acao) {
    // This lambda copies `acao`, and the move comes only afterwards. Swapping the two steps would
    // leave the button with an emptied function.
    QObject::connect(botao, &QAbstractButton::clicked, &janela, [acao] { ui::Janela::executa(acao); });
    if (QWidget* numero = janela.campo(QStringLiteral("edtnumero"))) {
        instala_consulta_numero(numero, std::move(acao));
    }
}

void exibicoes_movimento(forms::JanelaMovimento& janela, const std::vector<const char*>& nomes) {
    for (const char* nome : nomes) {
        // A name that is not found, or that belongs to another kind of control, is skipped
        // silently.
        if (auto* e = qobject_cast<QLineEdit*>(janela.campo(QString::fromLatin1(nome)))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
}

// Checks the values held by the header dataset, not the text on screen, so edits must have reached
// the fields before this runs.
void confere_obrigatorios(forms::JanelaMovimento& janela, const std::vector<CampoObrigatorio>& campos) {
    db::ClientDataSet& c = janela.cabecalho();
    for (const CampoObrigatorio& o : campos) {
        const db::Field& f = c.fieldByName(o.coluna);
        bool falta = false;
        switch (o.tipo) {
            case CampoObrigatorio::Codigo:
                // A code below 1 is turned into empty text so the common check treats it as
                // missing: 0 becomes "", while 7 is passed as "7".
                falta = verifica_campo_nao_informado(f.isNull() || f.asInteger() < 1 ? QString() : f.asString(), o.rotulo);
                break;
            case CampoObrigatorio::Texto:
                falta = verifica_campo_nao_informado(f.isNull() ? QString() : f.asString().trimmed(), o.rotulo);
                break;
            case CampoObrigatorio::Data:
                // There is no shared check for dates, so the message is shown here. The other
                // kinds hand their label to the check function.
                falta = f.isNull() || !f.asDate().isValid();
                if (falta) {
                    mostra_mensagem(o.rotulo);
                }
                break;
            case CampoObrigatorio::Valor:
                falta = verifica_valor_nao_informado(o.rotulo, f.isNull() ? 0.0 : f.asFloat());
                break;
        }
        if (falta) {
            janela.focaCampo(QString::fromLatin1(o.controle));
            throw Abort();
        }
    }
}

void instala_consulta_numero(QWidget* numero, std::function<void()> acao) {
    numero->installEventFilter(new TeclaConsultaNumero(numero, std::move(acao)));
}

// Gives the date back in one fixed format however it was typed, so the search receives uniform
// text.
QString data_pesquisa_consulta(const QString& texto, const QString& mensagem) {
    const std::optional<QDate> d = ui::leData(texto.trimmed());
    if (!d || !d->isValid()) {
        mostra_mensagem(mensagem);
        throw Abort();
    }
    return ui::formataData(*d);
}

// ISO is tried first and cannot be confused with typed text: "2024-03-05" is taken at once, while
// "05/03/2024" fails it and goes on to `leData`.
QDate parametro_data_pesquisa(const QString& texto) {
    // Paging past either end hands on the row's own date, as the database gives it.
    if (const QDate iso = QDate::fromString(texto.trimmed(), Qt::ISODate); iso.isValid()) {
        return iso;
    }
    const std::optional<QDate> d = ui::leData(texto.trimmed());
    return d && d->isValid() ? *d : QDate(1, 1, 1);
}

void ordena_abertura_consulta(db::ClientDataSet& ds, const char* campo) {
    ds.addIndex("IDXABERTURA", campo);
    ds.setIndexName("IDXABERTURA");
    // Changing the index reorders the rows, so attached views have to be told to redraw.
    ui::FonteDados::avisaMudanca(ds);
}

// Depends on the ascending order set by `ordena_abertura_consulta`, since only then is the last
// row the newest. The global flag marks the jump as part of a query while the row changes.
void escolhe_mais_recente_consulta(db::ClientDataSet& ds) {
    consulta_em_andamento = true;
    ds.last();
    consulta_em_andamento = false;
}

QTableView* nova_grade_titulos(const char* nome, QWidget* pai) {
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the grid for the next control instead of moving from cell to cell.
    g->setTabKeyNavigation(false);
    return g;
}

QAction* item_popup(QMenu* menu, const char* nome, const QString& legenda, std::function<void()> acao) {
    QAction* a = menu->addAction(legenda);
    a->setObjectName(QString::fromLatin1(nome));
    // The menu is the connection's context and also owns the action, so both end with it.
    QObject::connect(a, &QAction::triggered, menu, [acao = std::move(acao)] { ui::Janela::executa(acao); });
    return a;
}

void pinta_escolha_sob_mouse(QButtonGroup* grupo, QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::Enter && evento->type() != QEvent::Leave) {
        return;
    }
    // Every button is repainted on each event, so entering one also turns the previous one black
    // even if its Leave never came.
    for (QAbstractButton* b : grupo->buttons()) {
        const bool azul = evento->type() == QEvent::Enter && b == alvo;
        b->setStyleSheet(azul ? QStringLiteral("color: blue") : QStringLiteral("color: black"));
    }
}

// When the company parameter is off, it returns true without touching any global. Otherwise
// `cliente_selecionado` still holds this customer afterwards.
bool situacao_financeira_liberada(int cliente, QWidget* pai) {
    if (!verifica_parametro_empresa(QStringLiteral("CONSULTA_HISTORICO_CLIENTE"))) {
        return true;
    }
    cliente_selecionado = cliente;
    // The screen reads its amounts from these globals, and 0.01 is the smallest one above zero.
    valor_venda_crediario = valor_venda_cheque = 0.01;
    analisa_limite_crediario = analisa_limite_cheque = situacao_financeira_na_venda = true;
    // Cleared first so an "ok" left by an earlier screen cannot count. Closing the screen without
    // an answer therefore refuses the customer.
    texto_retorno.clear();
    abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_financeira_cliente"),
                       QStringLiteral("Consulta da Situação Financeira do Cliente"), pai);
    analisa_limite_crediario = analisa_limite_cheque = situacao_financeira_na_venda = false;
    return texto_retorno == QLatin1String("ok");
}

// The checks run from cheap to interactive: lookup, customer role, the window's own test, and last
// the financial situation, which may open a screen. A null code skips the lookup and clears the
// customer.
bool cliente_cabecalho(forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado,
                       const std::function<bool(int cliente)>& confere) {
    forms::LinhaCodigo l;
    if (!codigo.isNull()) {
        l = forms::le_linha_codigo("SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
                                   {{"CADASTRO", codigo}});
    }
    c.edita();
    const auto limpa = [&c] {
        c.escreve("CLIENTE", db::Value());
        c.escreve("NOME_CLIENTE", db::Value());
        return false;
    };
    if (l.empty()) {
        return limpa();
    }
    const int cliente = l[QStringLiteral("CADASTRO")].asInteger();
    if (const auto recusa =
            forms::teste_papel(l, digitado, "TIPO_CLIENTE", nullptr, " não está configurado como Cliente. Verifique...")) {
        mostra_mensagem(*recusa);
        return limpa();
    }
    if (confere && !confere(cliente)) {
        return limpa();
    }
    const bool liberado = situacao_financeira_liberada(cliente, c.janela());
    // Comes before the result is tested, because the screen may have replaced the window's caption
    // and rights whether or not it let the customer through.
    c.restaura();
    if (!liberado) {
        return false;
    }
    c.escreve("CLIENTE", db::Value(cliente));
    c.escreve("NOME_CLIENTE", l[QStringLiteral("NOME")]);
    return true;
}

// An empty result means the ordinary account and form choice applies. Both conditions must hold:
// the fiscal printer in use and the till set to settle on its own account.
std::optional<ContaCaixaBaixa> conta_caixa_baixa() {
    if (usa_impressora_fiscal != QLatin1String("Sim") ||
        campo_frente_caixa("TIPO_CONTROLE_FINANCEIRO_PDV") !=
            QStringLiteral("Utiliza a Conta / Forma de Pagamento do Frente de Caixa na Baixa de Títulos")) {
        return std::nullopt;
    }
    ContaCaixaBaixa c;
    c.conta = campo_frente_caixa("CONTA").toInt();
    c.descricao_conta = campo_frente_caixa("DESCRICAO_CONTA");
    c.altera_forma = campo_frente_caixa("ALTERA_FORMA_PAGAMENTO_CR") == QLatin1String("2");
    // The left join still returns the company's row when it has no cash form or the form is not
    // registered. The form is then 0 when none is set, and the description comes from a NULL
    // column.
    db::Statement st(dm->Firebird,
                     "SELECT E.FORMA_PAGAMENTO_DINHEIRO, F.DESCRICAO FROM CAD_EMPRESA E LEFT JOIN CAD_FORMA_PAGAMENTO F "
                     "ON F.EMPRESA = E.CADASTRO AND F.CADASTRO = E.FORMA_PAGAMENTO_DINHEIRO WHERE E.CADASTRO = :EMPRESA");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    if (st.next()) {
        c.forma = st.field(0).isNull() ? 0 : st.field(0).asInteger();
        c.descricao_forma = st.field(1).asString();
    }
    return c;
}

}  // namespace zx
