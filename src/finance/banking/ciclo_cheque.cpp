/*
 * Gives the cheque windows their common frame, account lookup, messages and guarded save. A
 * window's constructor calls preparaCheque to hook the provider and montaFrame to tie keys and
 * buttons to the user's rights; later gravaCheque installs a check in confere_, which the provider
 * hook runs just before the row is updated. Screens talk to each other through globals such as
 * codigo_retorno, texto_retorno and permite_gravar_tela, so those are set right before a screen
 * opens and read right after it returns.
 */
#include "finance/banking/ciclo_cheque.h"

#include "finance/banking/ciclo_cheque_lista.h"
#include "finance/banking/ciclo_cheque_unico.h"
#include "finance/banking/umov_cheque_recebido_deposito.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zx::bancario {
namespace {

// Code boxes take digits and the keys that move or close; anything else beeps.
class FiltroCodigo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) {
            return false;
        }
        auto* e = static_cast<QKeyEvent*>(evento);
        const QString t = e->text();
        // Keys without text, such as arrows and function keys, pass, and so do Control
        // combinations, which keeps copy and paste working. Pasted text is therefore not filtered
        // here; codigo() copes with it.
        if (t.isEmpty() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape ||
            e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backspace || (t.size() == 1 && t.at(0).isDigit()) ||
            (e->modifiers() & Qt::ControlModifier)) {
            return false;
        }
        if (t.size() == 1 && (t.at(0).unicode() == 7 || t.at(0).unicode() == 8 || t.at(0).unicode() == 9)) {
            return false;
        }
        QApplication::beep();
        (void)alvo;
        // True swallows the key, so the line edit never sees it.
        return true;
    }
};

QString aspas(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace

bool ContaCheque::bancaria() const {
    return tipo == QLatin1String("Conta Corrente") || tipo == QStringLiteral("Aplicação Financeira");
}

bool ContaCheque::em_maos() const {
    return tipo == QLatin1String("Caixa") || tipo == QLatin1String("Cofre");
}

// Reads one account of the current company. When no row matches, the result keeps existe false and
// empty texts, so bancaria() and em_maos() both answer false; callers tell a missing account from
// one of the wrong type by existe.
ContaCheque le_conta_cheque(int codigo) {
    db::Statement st(dm->Firebird,
                     "SELECT CADASTRO, DESCRICAO, AGENCIA, NUMERO_CONTA, TIPO_CONTA FROM CAD_CONTA "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CODIGO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CODIGO") = codigo;
    st.execute();
    ContaCheque c;
    if (st.next()) {
        c.existe = true;
        c.descricao = st.field(1).asString();
        c.agencia = st.field(2).asString();
        c.numero_conta = st.field(3).asString();
        // Trimmed because bancaria() and em_maos() compare the whole text; padding would make a
        // "Caixa" account fail both tests.
        c.tipo = st.field(4).asString().trimmed();
    }
    st.close();
    return c;
}

QString mensagem_conta_nao_bancaria(const QString& descricao) {
    return QStringLiteral("A Conta ") + descricao +
           QStringLiteral(" não é uma Conta Bancária.\nSomente é possível utilizar Contas Bancárias (Conta Corrente "
                          "e/ou Aplicação Financeira). Verifique...");
}

QString mensagem_conta_nao_caixa(const QString& descricao) {
    return QStringLiteral("A Conta ") + descricao +
           QStringLiteral(" não é uma Conta Caixa / Cofre.\nSomente é possível utilizar Contas (Caixa e/ou Cofre). "
                          "Verifique...");
}

const char* tabela_cheque(TipoCheque tipo) {
    return tipo == TipoCheque::Recebido ? "MOV_CHEQUE_RECEBIDO" : "MOV_CHEQUE_EMITIDO";
}

// Puts the required states in quotes and joins them with " ou ": {"Pendente", "Baixado"} ends the
// message as "Pendente" ou "Baixado", and a single state appears alone.
QString mensagem_estado_cheque(TipoCheque tipo, const QString& nome, const QString& estado, const QString& verbo,
                               const QStringList& exigidos) {
    QStringList estados;
    for (const QString& e : exigidos) {
        estados << aspas(e);
    }
    return (tipo == TipoCheque::Recebido ? QStringLiteral("O Cheque do Cliente ") : QStringLiteral("O Cheque Emitido p/ ")) +
           nome + QStringLiteral("\nencontra-se com o Status ") + aspas(estado) + QStringLiteral(".\n\nSomente é Possível ") +
           verbo + QStringLiteral(" Cheques com Status ") + estados.join(QStringLiteral(" ou "));
}

JanelaCicloCheque::JanelaCicloCheque(QWidget* pai, const QString& tela, const QString& titulo, TipoCheque tipo)
    : ui::Janela(pai), tipo_(tipo) {
    setObjectName(tela);
    setWindowTitle(titulo);
    titulo_tela_atual = titulo;
    carrega_dados_sessao();
    // Whatever the window, a cheque's audit rows are filed under the cheque registration.
    if (tipo == TipoCheque::Recebido) {
        tela_cheque_recebido = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_cheque_recebido"));
    } else {
        tela_cheque_emitido = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_cheque_emitido"));
    }
}

void JanelaCicloCheque::montaFrame(std::vector<QPushButton*> acoes, QPushButton* principal,
                                   std::function<void()> prepara) {
    acoes_ = std::move(acoes);
    // The key does nothing while the button is disabled, so it cannot get round the save right.
    // Focus moves first because click() does not move it: a field still being edited finishes its
    // editing before the action reads it.
    defineTecla(Qt::Key_F10, [principal] {
        if (principal->isEnabled()) {
            principal->setFocus();
            principal->click();
        }
    });
    defineTecla(Qt::Key_F2, [this] { abre(QStringLiteral("frmcons_produto_individual")); });
    // The buttons are set before `prepara` runs, since `prepara` may open a lookup and the user
    // should not meet buttons in their initial state afterwards.
    exige_privilegio_tela(dm->Firebird, *this, [this, prepara = std::move(prepara)] {
        habilitaAcoes();
        prepara();
    });
}

// Copies permite_gravar_tela as it stands now, so it has to run after the rights of this screen
// were loaded. Buttons not handed to montaFrame are left alone.
void JanelaCicloCheque::habilitaAcoes() {
    for (QPushButton* b : acoes_) {
        b->setEnabled(permite_gravar_tela);
    }
}

QLineEdit* JanelaCicloCheque::campoCodigo(const char* nome) {
    QLineEdit* e = edit_nomeado(this, nome);
    e->setAlignment(Qt::AlignRight);
    // The box is the filter's parent, so the filter is deleted together with it.
    e->installEventFilter(new FiltroCodigo(e));
    return e;
}

int JanelaCicloCheque::codigo(const QLineEdit* campo) {
    // The leading zero turns an empty box into 0 and leaves other codes unchanged: "12" becomes
    // "012" and reads as 12. Text that is no number, or is too large for an int, also gives 0.
    return (QStringLiteral("0") + campo->text().trimmed()).toInt();
}

QPushButton* JanelaCicloCheque::botao(const char* nome, const QString& legenda, std::function<void()> acao) {
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(QString::fromLatin1(nome));
    // Without this, Enter in a field of the dialog could press the button.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [acao = std::move(acao)] { executa(acao); });
    return b;
}

// Nothing unblocks the signals again, so this suits a window that is being destroyed and no other
// moment.
void JanelaCicloCheque::silenciaCampos() {
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        e->blockSignals(true);
    }
}

void JanelaCicloCheque::abre(const QString& tela) {
    abreTela(tela, this);
    restaura_tela(dm->Firebird, *this);
}

int JanelaCicloCheque::consultaConta(const QString& descricao) {
    filtro_relatorio.clear();
    texto_retorno = descricao;
    // Zeroed before the lookup opens, so the code left by an earlier lookup is not taken for a
    // choice made in this one.
    codigo_retorno = 0;
    abre(QStringLiteral("frmcons_conta"));
    return codigo_retorno;
}

// Order matters here: the hook captured below is the one in place after history and audit were
// registered. Wrapping it earlier would leave the state check out of the chain or run it in
// another order.
void JanelaCicloCheque::preparaCheque(db::Provider& provider, db::ClientDataSet& cheque) {
    cheque.setProvider(&provider);
    registra_historico_provider(provider);
    const TipoCheque tipo = tipo_;
    audita_sob_tela(provider, [tipo] { return tipo == TipoCheque::Recebido ? tela_cheque_recebido : tela_cheque_emitido; });
    provider.beforeUpdateRecord = [this, audita = provider.beforeUpdateRecord](db::Provider& p, db::DeltaRecord& d,
                                                                                db::UpdateKind k, bool& a) {
        // Updates are checked before the audit hook runs, so a refused row gets no audit entry
        // from it. Inserts and deletes go straight to the audit, as do updates made while
        // gravaCheque is not running, when confere_ is empty. The number comes from the old value,
        // the key of the stored row.
        if (confere_ && k == db::UpdateKind::Modify) {
            confere_(d.oldValue("NUMERO").asInteger());
        }
        audita(p, d, k, a);
    };
    registra_tratamento_erro(cheque, QString::fromLatin1(tabela_cheque(tipo_)));
}

bool JanelaCicloCheque::gravaCheque(db::ClientDataSet& cheque, const QStringList& exigidos,
                                    const std::function<QString(const QString&, const QString&)>& recusa,
                                    const std::function<void()>& antes) {
    const TipoCheque tipo = tipo_;
    // The row is held until the commit: no other workstation moves it between this look and
    // the write, and the database posts only for the pair of states read here.
    confere_ = [tipo, &exigidos, &recusa, &antes](int numero) {
        // Run in the default transaction, so the lock taken by WITH LOCK outlives the closing of
        // this statement and lasts until that transaction ends.
        db::Statement st(dm->Firebird,
                         std::string("SELECT STATUS, ") + (tipo == TipoCheque::Recebido ? "TITULAR" : "DESTINATARIO") +
                             " FROM " + tabela_cheque(tipo) + " WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO WITH LOCK",
                         &dm->Firebird.defaultTransaction());
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        const bool existe = st.next();
        const QString estado = existe ? st.field(0).asString().trimmed() : QString();
        const QString nome = existe ? st.field(1).asString() : QString();
        st.close();
        // A row that no longer exists is refused like one in a wrong state; `recusa` then receives
        // an empty state and an empty name.
        if (!existe || !exigidos.contains(estado)) {
            mostra_mensagem(recusa(estado, nome));
            // Leaves before `antes`, the audit and the update. Callers that have work to do after
            // a refusal must catch Abort.
            throw Abort();
        }
        if (antes) {
            antes();
        }
    };
    // Empties confere_ on every way out, Abort included; otherwise a later save would call a
    // lambda whose references are dead.
    struct Limpa {
        std::function<void(int)>& f;
        ~Limpa() { f = nullptr; }
    } limpa{confere_};
    // The cheque's postings may meet another workstation's on the same account: its commit is
    // waited for and the save run again. The cheque's number is not read in the save.
    RepeticaoGravacao repeticao;
    repeticao.chave_lida = false;
    return salva_alteracoes(dm->Firebird, {&cheque}, repeticao);
}

void registra_telas_ciclo_cheque() {
    registra_tela_deposito_cheques();
    registra_telas_cheque_unico();
    registra_telas_lista_cheques();
}

}  // namespace zx::bancario
