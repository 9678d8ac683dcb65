// The customer service log (S.A.C.): one customer's calls and scheduled contacts, numbered over
// the whole table, with the entries of the same sales order listed below.

#include "registrations/pessoa/atendimento_cliente.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::pessoa {
namespace {

constexpr const char* kTabela = "MOV_SERVICO_ATENDIMENTO_CLIENTE";

// Inside a save, read in its transaction (what it sees is what its insert is checked against).
int proximoNumeroAtendimento() {
    // The transaction already open is passed in, so the number is read within the save that uses
    // it. On an empty table MAX is null and COALESCE gives 0, so the first entry gets 1; with a
    // highest number of 41 the result is 42.
    db::Statement st(dm->Firebird, "SELECT COALESCE(MAX(NUMERO), 0) + 1 FROM MOV_SERVICO_ATENDIMENTO_CLIENTE",
                     dm->Firebird.openTransaction());
    st.execute();
    const int n = st.next() ? st.field(0).asInteger() : 1;
    st.close();
    return n;
}

// The user's login and the company, as "ANA (01)".
QString loginAtendimento() {
    // The login is read from the user's row in the current company; when there is no such row, the
    // global login_usuario takes its place. Company 1 is written as 01.
    db::Statement st(dm->Firebird, "SELECT LOGIN FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = usuario_logado;
    st.execute();
    const QString login = st.next() ? st.field(0).asString().trimmed() : login_usuario;
    st.close();
    return login + QStringLiteral(" (") + completa_zeros_esquerda(QString::number(empresa_atual), 2) + QLatin1Char(')');
}

// The entries the window works on: those of the sales order given, or those without one.
std::string filtroPedido() {
    // Both texts carry the PEDIDO parameter, so callers bind it the same way in either case. With
    // pedido_atendimento at 0 the second text tests 0 = 0, which is true, and only the empty order
    // column filters.
    return pedido_atendimento > 0 ? "PEDIDO = :PEDIDO" : "PEDIDO IS NULL AND 0 = :PEDIDO";
}

// Shows one entry at a time in cds_ and, below it, the entries of the same order in lista_. Moving
// to another entry goes through abreEntrada, and a successful save ends in inicia, which prepares
// the next new entry. Both data sets read the same table through providers of their own.
class Tfrmmov_servico_atendimento_cliente : public ui::Janela {
public:
    explicit Tfrmmov_servico_atendimento_cliente(QWidget* pai)
        : ui::Janela(pai), provider_(dm->Firebird, kTabela), listaProvider_(dm->Firebird, kTabela) {
        setObjectName(QStringLiteral("frmmov_servico_atendimento_cliente"));
        setWindowTitle(QStringLiteral("Serviço de Atendimento ao Cliente"));
        titulo_tela_atual = windowTitle();
        provider_.setSql(
            "SELECT S.NUMERO, S.CLIENTE, CL.NOME AS NOME_CLIENTE, S.EMISSAO, S.DATA_AGENDAMENTO, S.NOME_CONTATO, "
            "S.DESCRICAO, S.LOGIN_USUARIO, S.PEDIDO FROM MOV_SERVICO_ATENDIMENTO_CLIENTE S LEFT OUTER JOIN CAD_PESSOA CL "
            "ON CL.CADASTRO = S.CLIENTE WHERE S.NUMERO = :NUMERO");
        // The number is taken inside the save's own transaction, and a number another
        // workstation stored first makes the save run again with the next one.
        provider_.beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
            if (kind == db::UpdateKind::Insert) {
                delta.setNewValue("NUMERO", db::Value(proximoNumeroAtendimento()));
            }
        };
        cds_.setProvider(&provider_);
        // Each post stamps the user, so an entry changed later carries the login of whoever
        // changed it last.
        cds_.beforePost = [](db::ClientDataSet& ds) { ds.fieldByName("LOGIN_USUARIO").setAsString(loginAtendimento()); };
        // Reopening the entry also refreshes the list below. The first open, a few lines down,
        // happens before lista_ is active, and recarregaLista returns early then, since modelo_
        // does not exist yet.
        cds_.afterOpen = [this](db::ClientDataSet&) { recarregaLista(); };
        registra_tratamento_erro(cds_);
        // Numbers start at 1, so 0 finds no entry: the data set opens empty but with the columns
        // the form binds to.
        provider_.param("NUMERO") = db::Value(0);
        cds_.open();

        // Entries without a sales order are those whose order is empty.
        listaProvider_.setSql("SELECT NUMERO, EMISSAO, LOGIN_USUARIO, NOME_CONTATO, DESCRICAO, PEDIDO FROM "
                              "MOV_SERVICO_ATENDIMENTO_CLIENTE WHERE " +
                              filtroPedido());
        lista_.setProvider(&listaProvider_);
        listaProvider_.param("PEDIDO") = db::Value(pedido_atendimento);
        lista_.open();

        form_ = std::make_unique<ui::Formulario>(this, cds_);
        const auto caixa = [this](ui::Controle c) { return static_cast<QLineEdit*>(form_->adiciona(c)); };
        numero_ = caixa(ui::edit("edtnumero", QStringLiteral("Cadastro"), "NUMERO", 80).negrito());
        numero_->installEventFilter(this);
        caixa(ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 80));
        caixa(ui::edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"), "NOME_CLIENTE", 407));
        emissao_ = caixa(ui::edit("edtemissao", QStringLiteral("Emissão"), "EMISSAO", 90).obrigatorio());
        caixa(ui::edit("edtdata_agendamento", QStringLiteral("Agendamento"), "DATA_AGENDAMENTO", 90));
        caixa(ui::edit("edtnome_contato", QStringLiteral("Nome do Contato"), "NOME_CONTATO", 300).maiusculas().maximo(50));
        caixa(ui::edit("edtdescricao", QStringLiteral("Descrição do Agendamento"), "DESCRICAO", 407)
                  .maiusculas()
                  .obrigatorio()
                  .maximo(50));
        caixa(ui::edit("edtpedido", QStringLiteral("Número Pedido"), "PEDIDO", 80));
        // The customer comes from cliente_selecionado and is filled in by inicia, not typed.
        for (const char* n : {"edtcliente", "edtnome_cliente"}) {
            form_->ligacao(QLatin1String(n))->defineSomenteLeitura(true);
        }
        emissao_->installEventFilter(this);

        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbgatendimentos"));
        grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        modelo_ = new ui::ModeloGrade(lista_, grade_);
        modelo_->defineColunas({{"NUMERO", QStringLiteral("Número")},
                                {"EMISSAO", QStringLiteral("Emissão")},
                                {"LOGIN_USUARIO", QStringLiteral("Usuário")},
                                {"NOME_CONTATO", QStringLiteral("Nome do Contato")},
                                {"DESCRICAO", QStringLiteral("Descrição do Agendamento")}});
        ui::ligaGrade(grade_, modelo_);

        gravar_ = new QPushButton(QStringLiteral("Gravar"), this);
        gravar_->setObjectName(QStringLiteral("btngravar"));
        auto* limpar = new QPushButton(QStringLiteral("Limpar"), this);
        limpar->setObjectName(QStringLiteral("btnlimpar"));
        auto* sair = new QPushButton(QStringLiteral("Sair"), this);
        sair->setObjectName(QStringLiteral("btnsair"));
        auto* botoes = new QHBoxLayout;
        for (auto* b : {gravar_, limpar, sair}) {
            // In a dialog an auto-default button would answer Enter pressed in a box.
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        auto* passos = new QHBoxLayout;
        // Makes one step button; proximo gives the direction that navega takes. With no focus
        // policy the button leaves the focus in the box, so a click does not by itself set off the
        // FocusOut handling of the number box.
        const auto passo = [this, passos](const char* nome, const QString& dica, const QString& texto, bool proximo) {
            auto* b = new QToolButton(this);
            b->setObjectName(QLatin1String(nome));
            b->setToolTip(dica);
            b->setText(texto);
            b->setFocusPolicy(Qt::NoFocus);
            passos->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, proximo] { executa([this, proximo] { navega(proximo); }); });
        };
        passo("btnAnterior", QStringLiteral("Vai para o registro anterior"), QStringLiteral("<"), false);
        passo("btnProximo", QStringLiteral("Vai para o próximo registro"), QStringLiteral(">"), true);
        passos->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(passos);
        layout->addLayout(form_->layout());
        layout->addWidget(grade_);
        layout->addLayout(botoes);
        connect(gravar_, &QPushButton::clicked, this, [this] { executa([this] { grava(); }); });
        connect(limpar, &QPushButton::clicked, this, [this] { executa([this] { inicia(); }); });
        connect(sair, &QPushButton::clicked, this, &QDialog::reject);
        connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
            executa([this, i] {
                // The list is first moved to the row clicked, since the number is read from its
                // current row.
                if (modelo_->vaiPara(i.row()) && lista_.fieldByName("NUMERO").asInteger() > 0) {
                    abreEntrada(lista_.fieldByName("NUMERO").asInteger());
                }
            });
        });
        defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, cds_); });
        // F7 and F8 walk the entries from the boxes that name one.
        for (const auto& [tecla, proximo] : {std::pair{Qt::Key_F7, false}, std::pair{Qt::Key_F8, true}}) {
            // The static list names the boxes where the keys apply; elsewhere, as in the date
            // boxes, F7 and F8 do nothing here.
            defineTecla(tecla, [this, proximo = proximo] {
                static const QStringList caixas{QStringLiteral("edtnome_contato"), QStringLiteral("edtnumero"),
                                                QStringLiteral("edtdescricao"), QStringLiteral("edtpedido")};
                if (focusWidget() && caixas.contains(focusWidget()->objectName())) {
                    navega(proximo);
                }
            });
        }
        defineTecla(Qt::Key_F10, [this] {
            // The key respects the same permission as the button, whose enabled state abre sets.
            if (gravar_->isEnabled()) {
                gravar_->setFocus();
                grava();
            }
        });
        exige_privilegio_tela(dm->Firebird, *this, [this] { abre(); });
    }

    ~Tfrmmov_servico_atendimento_cliente() override {
        // The members, data sets included, are destroyed before the QObject base deletes child
        // widgets. So what reads the data sets goes first: hiding makes eventFilter ignore the
        // last FocusOut of the number box, then the grid, the form and the remaining direct
        // children are deleted while cds_ and lista_ still exist.
        hide();
        delete grade_;
        form_.reset();
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // Leaving "Cadastro" with another number opens that entry (none: the entry is empty).
        if (alvo == numero_ && evento->type() == QEvent::FocusOut && isVisible()) {
            // Blank or non-numeric text reads as 0, which opens an empty entry. Comparing with
            // numeroAberto_ keeps a plain pass through the box from reopening the entry and
            // dropping what was typed in it.
            const int digitado = numero_->text().trimmed().toInt();
            if (digitado != numeroAberto_) {
                executa([this, digitado] {
                    codigo_registro_atual = digitado;
                    abreEntrada(digitado);
                });
            }
        }
        // Entering "Emissão" without a date gives today.
        if (alvo == emissao_ && evento->type() == QEvent::FocusIn && cds_.active() &&
            cds_.fieldByName("EMISSAO").isNull() && gravar_->isEnabled()) {
            // The field is written in an editing state, so a row being browsed goes into edit
            // first; a new row is already in insert.
            if (cds_.state() == db::ClientDataSet::State::Browse) {
                cds_.edit();
            }
            cds_.fieldByName("EMISSAO").setValue(db::Value(QDate::currentDate()));
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    void abre() {
        // The button's enabled state doubles as the write permission that F10 and the date default
        // look at.
        gravar_->setEnabled(permite_gravar_tela);
        mostra_botao_novo_consulta = false;
        if (cliente_selecionado < 1) {
            // Entries belong to a customer: without one there is nothing to record.
            mostra_mensagem(QStringLiteral("Cliente não Informado ou Inexistente. Verifique..."));
            // The close is queued rather than made at once, since this can run while the window is
            // still being built.
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = cliente_selecionado;
        st.execute();
        // Kept for the whole life of the window, because inicia puts it into each new entry.
        nomeCliente_ = st.next() ? st.field(0).asString() : QString();
        st.close();
        inicia();
    }

    void abreEntrada(int numero) {
        // Unsaved input of the entry shown is thrown away here: first the row being edited, then
        // posted changes not yet applied. Only then is the data set closed and read again with the
        // new number.
        cds_.cancel();
        if (cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
        cds_.close();
        provider_.param("NUMERO") = db::Value(numero);
        cds_.open();
        // Set even when no row was found, so navega can walk on from a number that has no entry.
        numeroAberto_ = numero;
        ui::FonteDados::avisaMudanca(cds_);
    }

    // The entry before (or after) the one shown among those the window works on.
    void navega(bool proximo) {
        codigo_registro_atual = numeroAberto_;
        // The neighbour is the nearest number on the side asked for. With entries 3, 7 and 12 and
        // 7 on screen, forward finds 12 and back finds 3; from 12, forward finds nothing and the
        // entry shown stays.
        db::Statement st(dm->Firebird, "SELECT FIRST 1 NUMERO FROM MOV_SERVICO_ATENDIMENTO_CLIENTE WHERE " +
                                           filtroPedido() +
                                           (proximo ? " AND NUMERO > :NUMERO ORDER BY NUMERO"
                                                    : " AND NUMERO < :NUMERO ORDER BY NUMERO DESC"));
        st.param("PEDIDO") = db::Value(pedido_atendimento);
        st.param("NUMERO") = db::Value(numeroAberto_);
        st.execute();
        const int achado = st.next() ? st.field(0).asInteger() : 0;
        st.close();
        if (achado > 0) {
            abreEntrada(achado);
        }
    }

    void inicia() {
        // The entry is opened on a number one above the highest stored, so the data set comes back
        // empty before the new row is appended. The number is provisional: the insert takes a
        // fresh one.
        const int numero = proximoNumeroAtendimento();
        abreEntrada(numero);
        cds_.append();
        cds_.fieldByName("NUMERO").setValue(db::Value(numero));
        cds_.fieldByName("CLIENTE").setValue(db::Value(cliente_selecionado));
        cds_.fieldByName("NOME_CLIENTE").setValue(db::Value(nomeCliente_));
        // No order is stored as null, not 0, because filtroPedido looks for such entries with IS
        // NULL.
        cds_.fieldByName("PEDIDO").setValue(pedido_atendimento > 0 ? db::Value(pedido_atendimento) : db::Value());
        ui::FonteDados::avisaMudanca(cds_);
        if (QWidget* w = findChild<QWidget*>(QStringLiteral("edtnome_contato"))) {
            w->setFocus();
        }
    }

    void recarregaLista() {
        if (!lista_.active()) {
            return;
        }
        lista_.refresh();
        modelo_->recarrega();
    }

    void grava() {
        // Text typed in the box that still has the focus may not have reached its field yet; it is
        // written now, or the checks below would judge the old value. An unmodified box is left
        // alone.
        if (auto* f = qobject_cast<QLineEdit*>(focusWidget())) {
            if (auto* l = form_->ligacao(f->objectName()); l && f->isModified()) {
                l->grava();
            }
        }
        // Ends the save: Abort leaves grava, so each check below is reached only when the ones
        // before it passed.
        const auto foca = [this](const char* nome) {
            findChild<QWidget*>(QLatin1String(nome))->setFocus();
            throw Abort();
        };
        if (cds_.fieldByName("NUMERO").asInteger() <= 0) {
            mostra_mensagem(QStringLiteral("Número do S.A.C. não Informado ou Inexistente. Verifique..."));
            foca("edtnumero");
        }
        if (verifica_campo_nao_informado(cds_.fieldByName("DESCRICAO").asString(), QStringLiteral("Descrição do S.A.C."))) {
            foca("edtdescricao");
        }
        if (cds_.fieldByName("EMISSAO").isNull()) {
            mostra_mensagem(QStringLiteral("Data da Emissão do SAC não Informado ou Inválido. Verifique..."));
            foca("edtemissao");
        }
        if (!verifica_senha_prevencao(false)) {
            return;
        }
        // A row already in Browse has nothing to post; posting runs beforePost, which stamps the
        // login.
        if (cds_.state() == db::ClientDataSet::State::Edit || cds_.state() == db::ClientDataSet::State::Insert) {
            cds_.post();
        }
        if (cds_.changeCount() > 0 && !salva_alteracoes(dm->Firebird, {&cds_}, RepeticaoGravacao{})) {
            // Refused: what was typed stays to be saved again.
            ui::FonteDados::avisaMudanca(cds_);
            return;
        }
        // Reached also when nothing had changed. The reopening inside it brings the saved entry
        // into the list.
        inicia();
    }

    // Each provider is declared before the data set that uses it, so it is destroyed after it.
    db::Provider provider_;
    db::ClientDataSet cds_;
    db::Provider listaProvider_;
    db::ClientDataSet lista_;
    std::unique_ptr<ui::Formulario> form_;
    QLineEdit* emissao_ = nullptr;
    QLineEdit* numero_ = nullptr;
    int numeroAberto_ = 0;  // the entry shown (a new one: the number it would take)
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    QPushButton* gravar_ = nullptr;
    QString nomeCliente_;
};

}  // namespace

void registra_atendimento_cliente() {
    registerScreen(QStringLiteral("frmmov_servico_atendimento_cliente"), QStringLiteral("Serviço de Atendimento ao Cliente"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_servico_atendimento_cliente>(pai);
                   });
}

}  // namespace zx::pessoa
