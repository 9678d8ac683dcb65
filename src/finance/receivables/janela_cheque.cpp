/*
 * Drives the entry, lookup, correction and deletion of one cheque, taking the table, texts and
 * queries from the declaration c_ and leaving the other differences to virtual methods. montaComum
 * wires the buttons, the keys and two hooks: the header's afterOpen, which rebinds fields and
 * tabs, and the provider's beforeUpdateRecord, which checks the stored cheque again while it is
 * being written. Lookups talk to other screens through globals: codigo_retorno is zeroed, the
 * screen is opened, and a code of 1 or more means something was chosen. The date and save checks
 * refuse by showing a message and throwing Abort, so nothing after them runs.
 */
#include "finance/receivables/janela_cheque.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace zx::receber {

forms::DeclaracaoJanelaMovimento declaracao_cheque(const QString& tela, const char* tabela, const char* sql,
                                                   const QString& titulo, const QString& item) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = tela;
    d.registro.tabela = tabela;
    d.registro.sql_cabecalho = sql;
    d.registro.numero_gerador = true;
    d.titulo = titulo;
    d.item = item;
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Cheque não foi Salvo.\n\nDesejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Cheque foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

ui::Controle texto_maiusculo(const char* nome, const QString& rotulo, const char* coluna, int largura) {
    return ui::edit(nome, rotulo, coluna, largura).maiusculas();
}

// The declaration keeps bare const char* pointers that are read long after construction, by the
// event filter, the save hook and the deletion. What they point to must therefore outlive the
// window, as string literals do.
JanelaCheque::JanelaCheque(forms::DeclaracaoJanelaMovimento d, DeclaracaoJanelaCheque c, QWidget* pai)
    : forms::JanelaMovimento(std::move(d), pai), c_(std::move(c)) {}

void JanelaCheque::montaComum() {
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    connect(btnexcluir_, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });
    auto* sbconsulta = botaoConsulta(QStringLiteral("sbconsulta"));
    layoutNumero()->addWidget(sbconsulta);
    connect(sbconsulta, &QToolButton::clicked, this, [this] { executa([this] { sbconsultaClick(); }); });
    if (QWidget* t = campo(QString::fromLatin1(c_.campo_nome))) {
        t->installEventFilter(this);
    }
    // F4 opens the lookup of the code box holding the focus, F3 its registration.
    defineTecla(Qt::Key_F4, [this] {
        // The number box looks up cheques; with the focus anywhere else the widget's name goes to
        // consultaCodigo, code box or not, so an implementation has to cope with names it does not
        // know.
        QWidget* f = focusWidget();
        if (f == campo(QStringLiteral("edtnumero"))) {
            sbconsultaClick();
        } else if (f) {
            consultaCodigo(f->objectName());
        }
    });
    // Ctrl+H: the audit of the cheque shown; F2: the product lookup, for a look at prices.
    liga_teclas_consulta_movimento(*this);
    defineTecla(Qt::Key_F3, [this] {
        QWidget* f = focusWidget();
        for (const auto& [controle, tela] : c_.registros) {
            if (f && f->objectName() == QLatin1String(controle)) {
                // Both flags are globals shared between screens, so they are cleared before the
                // registration opens rather than carrying over what an earlier screen left.
                consulta_fornecedores = consulta_transportadoras = false;
                abreTela(QString::fromLatin1(tela), this);
                restaura_tela(dm->Firebird, *this);
            }
        }
    });

    // Every opening of the cheque (stored or new) shows its tabs afresh and takes the typed
    // fields through the window's rules; the save re-checks inside its transaction.
    cabecalho().afterOpen = [this, antes = cabecalho().afterOpen](db::ClientDataSet& ds) {
        // The handler already installed was captured by value and still runs first; assigning
        // afterOpen without it would drop the base window's own work on opening.
        if (antes) {
            antes(ds);
        }
        ligaCampos();
        // An empty dataset stands for a cheque without a number yet, and 0 asks for empty tabs.
        recarregaAbas(ds.isEmpty() ? 0 : ds.fieldByName("NUMERO").asInteger());
    };
    // The cast is to a reference, so a record of another type throws here, while the window is
    // being built, and not later in a save.
    db::Provider& p = dynamic_cast<forms::RegistroMovimento&>(registro()).provedorCabecalho();
    p.beforeUpdateRecord = [this, antes = p.beforeUpdateRecord](db::Provider& prov, db::DeltaRecord& delta,
                                                               db::UpdateKind tipo, bool& aplicado) {
        // Here the check comes before the earlier handler, unlike in afterOpen: a refused cheque
        // throws Abort and the earlier handler never sees the row.
        confereNaGravacao(delta, tipo);
        if (antes) {
            antes(prov, delta, tipo, aplicado);
        }
    };
}

void JanelaCheque::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
    c.fieldByName("EMISSAO").setValue(relogio().date());
    recarregaAbas(0);
}

void JanelaCheque::showEvent(QShowEvent* e) {
    // A cheque asked for by number that is gone closes the window with a word.
    if (numero_documento >= 1 && !e->spontaneous()) {
        // Spontaneous show events come from the window system, for instance on restoring a
        // minimised window, and do not repeat this query. The table name is joined into the text
        // because a table cannot be a parameter.
        db::Statement st(dm->Firebird, std::string("SELECT 1 FROM ") + c_.tabela +
                                           " WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero_documento;
        st.execute();
        const bool existe = st.next();
        st.close();
        if (!existe) {
            // Cleared before the base showEvent below runs, so that it does not find the number of
            // a cheque that is gone.
            numero_documento = 0;
            mostra_mensagem(c_.inexistente);
            // Queued because the dialog is still in the middle of being shown; the rejection takes
            // effect once control is back in the event loop.
            QTimer::singleShot(0, this, &QDialog::reject);
        }
    }
    forms::JanelaMovimento::showEvent(e);
    btnexcluir_->setEnabled(permite_excluir_tela);
}

// Entering the blank name box offers the name it defaults to, selected to be typed over.
bool JanelaCheque::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && alvo == campo(QString::fromLatin1(c_.campo_nome)) && emEdicao()) {
        db::ClientDataSet& c = cabecalho();
        if (c.active() && c.fieldByName(c_.coluna_nome).asString().trimmed().isEmpty() &&
            !c.fieldByName(c_.coluna_origem).asString().trimmed().isEmpty()) {
            // A cheque only being browsed is put in edit before the field is set; one already
            // being inserted or edited keeps its state.
            if (c.state() == db::ClientDataSet::State::Browse) {
                c.edit();
            }
            c.fieldByName(c_.coluna_nome).setValue(c.fieldByName(c_.coluna_origem).asString());
            // The box being entered keeps its own text while focused: it is shown the name too.
            if (auto* e = qobject_cast<QLineEdit*>(alvo)) {
                e->setText(c.fieldByName(c_.coluna_nome).asString());
                // The filter runs before the box handles the focus event itself, which could undo
                // a selection made now, so selecting waits for the event loop.
                QTimer::singleShot(0, e, &QLineEdit::selectAll);
            }
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

void JanelaCheque::validaDatas() {
    db::ClientDataSet& c = cabecalho();
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    // A null field becomes an invalid QDate, so a missing date and an invalid one meet the same
    // refusal.
    const QDate emissao = c.fieldByName("EMISSAO").isNull() ? QDate() : c.fieldByName("EMISSAO").asDate();
    if (!emissao.isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        para("edtemissao");
    }
    const QDate vencimento = c.fieldByName("VENCIMENTO").isNull() ? QDate() : c.fieldByName("VENCIMENTO").asDate();
    if (!vencimento.isValid()) {
        mostra_mensagem(QStringLiteral("Data do Vencimento não Informado ou Inválido. Verifique..."));
        para("edtvencimento");
    }
    // Equal dates pass: issued on the 10th, a cheque may fall due on the 10th, but not on the 9th.
    if (emissao > vencimento) {
        mostra_mensagem(
            QStringLiteral("Data do Vencimento não pode ser Menor que a Data da Emissão do Cheque. Verifique..."));
        para("edtvencimento");
    }
}

void JanelaCheque::mudaParaRegistrado(int achado) {
    // At most one switch is queued: while it waits, further finds are ignored, and a number below
    // 1 means no other cheque was found.
    if (achado < 1 || verificacaoPendente_) {
        return;
    }
    // The field being typed is still being written: the change waits for it to finish.
    verificacaoPendente_ = true;
    QTimer::singleShot(0, this, [this, achado] {
        // Lowered before the switch, so that a failure inside trocaPara does not block later ones.
        verificacaoPendente_ = false;
        executa([this, achado] { trocaPara(achado); });
    });
}

// Opens the cheque by company and number, replacing what the window holds. If the row has vanished
// since it was found, the window is cleared instead of staying half filled.
void JanelaCheque::trocaPara(int numero) {
    registro().limpa();
    if (registro().abre({db::Value(empresa_atual), db::Value(numero)})) {
        mostraGravado();
        btnexcluir_->setEnabled(permite_excluir_tela);
    } else {
        btnlimparClick();
    }
}

void JanelaCheque::btnexcluirClick() {
    const int n = registro().numero();
    const bool gravado = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado;
    // The cheque is read again from the database, so the status test and the deletion below work
    // on the stored row and not on what the screen has held for a while. The tests short-circuit:
    // a new or unsaved cheque is never reopened.
    if (n < 1 || !gravado || !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_aviso_exclusao_invalida(c_.aviso_exclusao);
        btnlimparClick();
        return;
    }
    mostraGravado();
    db::ClientDataSet& c = cabecalho();
    if (c.fieldByName("STATUS").asString().trimmed() != QLatin1String("Pendente")) {
        mensagemStatus(QStringLiteral("Excluir"));
        focaCampo(QStringLiteral("edtnumero"));
        return;
    }
    if (!confirma_exclusao(c_.pergunta_exclusao, c.fieldByName(c_.coluna_origem).asString())) {
        btnlimparClick();
        return;
    }
    // The payment rows the cheque paid go first, each audited under the titles' screen; the
    // database's triggers give their titles the amounts back and reverse their postings.
    const QString tabela = QString::fromLatin1(c_.tabela_pagamentos);
    db::Provider prov(dm->Firebird, c_.tabela_pagamentos);
    prov.setSql(c_.sql_pagamentos);
    prov.param("EMPRESA") = empresa_atual;
    prov.param("NUMERO") = n;
    prov.beforeUpdateRecord = [this, tabela](db::Provider&, db::DeltaRecord& delta, db::UpdateKind tipo, bool&) {
        const int tela = tela_sistema_atual;
        // The screen number is a global that is swapped just for the two audit calls. It must be
        // put back, or what follows in the save would run under the titles' screen.
        tela_sistema_atual = telaPagamentos();
        monta_historico_alteracoes(delta);
        grava_historico_sistema(tabela, static_cast<int>(tipo));
        tela_sistema_atual = tela;
    };
    db::ClientDataSet pagos;
    pagos.setProvider(&prov);
    registra_tratamento_erro(pagos, tabela);
    pagos.open();
    // Each deletion shortens the set, so the loop goes back to the first row until none is left; a
    // cheque without payments skips it.
    while (!pagos.isEmpty()) {
        pagos.first();
        pagos.deleteRecord();
    }
    c.deleteRecord();
    const auto reabre = [this, n] {
        registro().abre({db::Value(empresa_atual), db::Value(n)});
        mostraGravado();
    };
    try {
        // The cheque has already been taken out of the window's dataset at this point. A false
        // return and an Abort therefore both reopen it, so that the window again shows what is
        // stored; the Abort is then passed on.
        if (!salva_alteracoes(dm->Firebird, std::vector<db::ClientDataSet*>{&pagos, &c})) {
            reabre();
            return;
        }
    } catch (const Abort&) {
        reabre();
        throw;
    }
    btnlimparClick();
}

void JanelaCheque::mensagemStatus(const QString& acao) {
    db::ClientDataSet& c = cabecalho();
    mostra_mensagem(textoStatus(c.fieldByName(c_.coluna_nome_status).asString(),
                                c.fieldByName("STATUS").asString().trimmed(), acao));
}

void JanelaCheque::confereNaGravacao(const db::DeltaRecord& cheque, db::UpdateKind tipo) {
    db::Transaction* tx = &dm->Firebird.defaultTransaction();
    const bool novo = tipo == db::UpdateKind::Insert;
    // The key comes from the old value, which is what the stored row still has. A new cheque uses
    // 0, which excludes no record from the duplicate search.
    const int numero = novo ? 0 : cheque.oldValue("NUMERO").asInteger();
    if (!novo) {
        // Firebird accepts WITH LOCK only on a plain select from one table, so the name expression
        // has to work from CH alone, for instance as a subselect, and cannot ask for a join here.
        db::Statement st(dm->Firebird,
                         std::string("SELECT STATUS, ") + c_.expressao_nome_status + " FROM " + c_.tabela +
                             " CH WHERE CH.EMPRESA = :EMPRESA AND CH.NUMERO = :NUMERO WITH LOCK",
                         tx);
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        const bool existe = st.next();
        // Status and name are copied out before the statement is closed, as they are still needed
        // for the refusal.
        const QString status = existe ? st.field(0).asString().trimmed() : QString();
        const QString nome = existe ? st.field(1).asString() : QString();
        st.close();
        if (!existe) {
            mostra_mensagem(c_.nao_informado);
            throw Abort();
        }
        if (status != QLatin1String("Pendente")) {
            mostra_mensagem(textoStatus(
                nome, status, tipo == db::UpdateKind::Delete ? QStringLiteral("Excluir") : QStringLiteral("Alterar")));
            throw Abort();
        }
    }
    // A deletion cannot create a duplicate, so it needs the status check alone.
    if (tipo == db::UpdateKind::Delete) {
        return;
    }
    // The cheque's own number is excluded: changing cheque 120 does not report 120 as its own
    // duplicate, while another cheque with the same identity does stop the save.
    const int outro = chequeRegistrado(cheque, numero, tx);
    if (outro > 0) {
        mostra_mensagem(QStringLiteral("Este Cheque já está Lançado sob o Número %1. Verifique...").arg(outro));
        throw Abort();
    }
}

void JanelaCheque::consultaDoCampo(const QString& controle, const QString& tela, const char* busca,
                                   const std::function<void(const QString&)>& aplica) {
    if (!emEdicao() || !permite_gravar_tela) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    texto_retorno = c.fieldByName(busca).asString();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    abreTela(tela, this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    // Editing starts only after a code was chosen, so a cancelled lookup leaves the cheque
    // unmodified.
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    aplica(QString::number(codigo_retorno));
    focaCampo(controle);
}

// Unlike consultaDoCampo this does not ask for edit mode or the right to save, since it changes
// which cheque is shown and not its contents.
void JanelaCheque::sbconsultaClick() {
    auto* numero = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")));
    texto_retorno = numero ? numero->text() : QString();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    abreTela(c_.consulta, this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno > 0) {
        trocaPara(codigo_retorno);
    }
}

}  // namespace zx::receber
