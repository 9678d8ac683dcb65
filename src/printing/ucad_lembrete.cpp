// Reminders a user keeps about a customer: pending until finished, then concluded. A concluded
// reminder is no longer changed (only deleted); finishing one concludes the other pending
// reminders of the same customer, description and day written, and settles the site
// price-change request it may stand for.

#include "printing/telas_impressao.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "forms/trava_registro.h"
#include "common/log_erro.h"
#include "common/navegacao_cadastro.h"
#include "common/privilegios.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/abort.h"
#include "platform/ui/tecla_ao_soltar.h"
#include "registrations/catalogs/catalogos.h"
#include "registrations/lugares/linha_codigo.h"

#include <QBoxLayout>
#include <QDate>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>
#include <QEvent>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <limits>

namespace zx::printing {
namespace {

// Stored and compared exactly as written, accent included; the statements below receive it as a
// parameter.
const QString kConcluido = QStringLiteral("Concluído");

// "Finalizar" only changes STATUS and then takes the same road as "Gravar", so the follow-up on
// similar reminders and on the price request sits in aplicaAlteracoes(), after the save. The row
// lock is taken by bloqueia(), which throws Abort when it fails and so stops whichever action
// asked for it.
class Tfrmcad_lembrete : public forms::JanelaCadastro {
public:
    Tfrmcad_lembrete(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai), trava_(dm->Firebird) {
        // The dataset is closed while its query is replaced by one that also brings the user's and
        // the customer's names. The outer joins keep a reminder visible when either of those rows
        // is missing.
        dataSet().close();
        provider().setSql(
            "SELECT L.EMPRESA, L.CADASTRO, L.USUARIO, L.EMISSAO, L.CLIENTE, L.FONE_CONTATO, L.DATA_AGENDAMENTO, "
            "L.DESCRICAO, L.DETALHAMENTO, L.STATUS, L.URGENTE, L.TIPO_DOCUMENTO, L.SERIE_DOCUMENTO, "
            "L.NUMERO_DOCUMENTO, U.NOME NOME_USUARIO, P.NOME NOME_CLIENTE FROM CAD_LEMBRETE L "
            "LEFT OUTER JOIN CAD_USUARIO_SISTEMA U ON U.EMPRESA = L.EMPRESA AND U.CADASTRO = L.USUARIO "
            "LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = L.CLIENTE "
            "WHERE L.EMPRESA = :EMPRESA AND L.CADASTRO = :CADASTRO");
        dataSet().open();
        // Adds a lookup button and a name box to a code field already on the form, placed by
        // reference to the control `seguinte`. The edit state is passed as a function, so it is
        // asked for at the time of use and not frozen at construction.
        const auto codigo = [this](const char* edit, const char* botao, const char* nome, const QString& rotulo,
                                   const char* seguinte, forms::Catalogo cat, const char* campo, const char* campo_nome) {
            QToolButton* b = lugares::linha_codigo_nome(this, formulario(), QLatin1String(edit), botao,
                                                        {ui::edit(nome, rotulo, campo_nome, 300)},
                                                        controle(QLatin1String(seguinte)));
            new forms::CampoCodigo(this, static_cast<QLineEdit*>(controle(QLatin1String(edit))), b, dataSet(), campo,
                                   campo_nome, std::move(cat), [this] { return emAlteracao(); });
        };
        codigo("edtusuario_sistema", "sbusuario_sistema", "edtnome_usuario", QStringLiteral("Nome do Usuário do Sistema"),
               "edtemissao",
               forms::Catalogo{QStringLiteral("frmcad_usuario_sistema"), QStringLiteral("frmcons_usuario_sistema"),
                               "CAD_USUARIO_SISTEMA", "NOME", true},
               "USUARIO", "NOME_USUARIO");
        codigo("edtcliente", "sbcliente", "edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"),
               "edtfone_contato",
               forms::Catalogo{QStringLiteral("frmcad_pessoa"), QStringLiteral("frmcons_pessoa"), "CAD_PESSOA", "NOME"},
               "CLIENTE", "NOME_CLIENTE");
        // The names come from the joins, and the status from the defaults or from "Finalizar", so
        // none of the three is typed.
        for (const char* so_leitura : {"edtnome_usuario", "edtnome_cliente", "edtstatus"}) {
            static_cast<QLineEdit*>(controle(QLatin1String(so_leitura)))->setReadOnly(true);
        }
        // The control stays on the form but out of sight; a new reminder gets its URGENTE from the
        // declaration's defaults.
        controle(QStringLiteral("edturgente"))->hide();

        btnfinalizar_ = new QPushButton(QStringLiteral("Finalizar"), this);
        btnfinalizar_->setObjectName(QStringLiteral("btnfinalizar"));
        // Otherwise Enter in one of the dialog's edits could press this button.
        btnfinalizar_->setAutoDefault(false);
        formulario().layout()->addWidget(btnfinalizar_);
        connect(btnfinalizar_, &QPushButton::clicked, this, [this] { executa([this] { btnfinalizarClick(); }); });
        // "Alterar" refuses a concluded reminder before the family opens it.
        auto* alterar = static_cast<QPushButton*>(controle(QStringLiteral("btnalterar")));
        // The family's own click handler is removed first; left connected, it would open the
        // reminder even when alterarLembrete() refuses it. alterarLembrete() calls that handler's
        // work itself once the checks pass.
        QObject::disconnect(alterar, &QAbstractButton::clicked, nullptr, nullptr);
        connect(alterar, &QPushButton::clicked, this, [this] { executa([this] { alterarLembrete(); }); });
        // "Finalizar" is on while "Gravar" is.
        controle(QStringLiteral("btngravar"))->installEventFilter(this);
        controle(QStringLiteral("edtemissao"))->installEventFilter(this);
        // The event filter only hears later changes, so the present state of "Gravar" is copied
        // once here.
        sincronizaFinalizar();
        // F10 saves when the key is released.
        new ui::TeclaAoSoltar(this, Qt::Key_F10);
    }

    void btnfinalizarClick() {
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Finalizar o Lembrete ?"))) {
            return;
        }
        auto& ds = dataSet();
        // A field can be written only in edit or insert, and a reminder merely being shown is in
        // neither. One already being typed keeps its state and its changes.
        if (ds.state() != db::ClientDataSet::State::Edit && ds.state() != db::ClientDataSet::State::Insert) {
            ds.edit();
        }
        ds.fieldByName("STATUS").setValue(kConcluido);
        // Takes the focus out of the box being typed in before the save, as a click on "Gravar"
        // would.
        controle(QStringLiteral("btngravar"))->setFocus();
        btngravarClick();
    }

protected:
    // Opened for a reminder (the agenda's), that one is shown; the number is used once.
    void showEvent(QShowEvent* e) override {
        const bool primeira = !mostrado_;
        mostrado_ = true;
        // The number is taken from the global and zeroed before any return, so it cannot reach the
        // next window that reads it, even when this one is refused.
        const int numero = numero_documento;
        numero_documento = 0;
        forms::JanelaCadastro::showEvent(e);
        // acesso_ starts false and follows verificaAcesso(), so a user without the right gets no
        // reminder loaded. Later shows of the same window leave its contents alone.
        if (!primeira || numero < 1 || !acesso_) {
            return;
        }
        executa([this, numero] {
            edtcadastro()->setText(QString::number(numero));
            edtcadastroExit();
            // Anything but 0 means that the number did not bring up a stored reminder, so the form
            // is emptied.
            if (situacao_registro() != 0) {
                btnlimparClick();
            }
        });
    }
    bool verificaAcesso(bool& fecha) override {
        acesso_ = forms::JanelaCadastro::verificaAcesso(fecha);
        return acesso_;
    }
    void done(int resultado) override {
        // Accepting and rejecting a dialog both end in done(), which makes this the one place to
        // let the lock go on closing.
        libera();
        forms::JanelaCadastro::done(resultado);
    }
    void aoLimpar() override { libera(); }
    // A stored reminder is locked and let go again before it is saved or deleted.
    void antesGravar() override {
        // The lock works as a test here: if another workstation holds the reminder, bloqueia()
        // throws and the save is not reached. For a new reminder it returns at once, with nothing
        // to lock.
        bloqueia();
        libera();
    }
    void antesExcluir() override {
        bloqueia();
        libera();
    }
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // "Gravar" is switched from several places, the family's code among them; following its
        // event keeps "Finalizar" equal to it without a call in each.
        if (evento->type() == QEvent::EnabledChange && alvo == controle(QStringLiteral("btngravar"))) {
            sincronizaFinalizar();
        }
        // Entering "Emissão" without a date, while the reminder is being written, gives today.
        auto& ds = dataSet();
        if (evento->type() == QEvent::FocusIn && alvo == controle(QStringLiteral("edtemissao")) && ds.active() &&
            ds.fieldByName("EMISSAO").isNull() && controle(QStringLiteral("btngravar"))->isEnabled()) {
            // Only a reminder at rest is put in edit; one being inserted or altered takes the date
            // in its present state.
            if (ds.state() == db::ClientDataSet::State::Browse) {
                ds.edit();
            }
            ds.fieldByName("EMISSAO").setValue(db::Value(QDate::currentDate()));
        }
        return forms::JanelaCadastro::eventFilter(alvo, evento);
    }
    void novoRegistro() override {
        sincronizaFinalizar();
    }
    void aposAbrir() override {
        sincronizaFinalizar();
    }
    void valida() override {
        auto& ds = dataSet();
        // A null and a text of blanks both count as missing. Abort leaves valida() at once, so
        // only the first missing field is reported, with the focus on it.
        const auto exige = [this](const db::Field& f, const QString& rotulo, const char* foco) {
            if (verifica_campo_nao_informado(f.isNull() ? QString() : f.asString().trimmed(), rotulo)) {
                controle(QLatin1String(foco))->setFocus();
                throw Abort();
            }
        };
        const auto data = [this](const db::Field& f, const QString& mensagem, const char* foco) {
            // A value that does not convert to a real day is refused like a null one. The focus is
            // moved before the message is shown.
            if (f.isNull() || !f.asDate().isValid()) {
                controle(QLatin1String(foco))->setFocus();
                mostra_mensagem(mensagem, true);
            }
        };
        exige(ds.fieldByName("USUARIO"), QStringLiteral("Usuário do Lembrete"), "edtusuario_sistema");
        data(ds.fieldByName("EMISSAO"), QStringLiteral("Data da Emissão não Informada ou Inválido. Verifique..."),
             "edtemissao");
        exige(ds.fieldByName("CLIENTE"), QStringLiteral("Cliente do Lembrete"), "edtcliente");
        data(ds.fieldByName("DATA_AGENDAMENTO"),
             QStringLiteral("Data de Agendamento não Informado ou Inválido. Verifique..."), "edtdata_agendamento");
        // The family's checks come last, so the messages above win when several fields are
        // missing.
        forms::JanelaCadastro::valida();
    }
    bool aplicaAlteracoes() override {
        auto& ds = dataSet();
        // What the follow-up needs is copied before the family applies the changes, so it does not
        // depend on what the dataset holds afterwards. A null NUMERO_DOCUMENTO becomes 0.
        const bool concluido = ds.fieldByName("STATUS").asString() == kConcluido;
        struct {
            int cliente = 0, numero_documento = 0;
            QString descricao;
            QDate emissao;
        } r;
        if (concluido) {
            r.cliente = ds.fieldByName("CLIENTE").asInteger();
            r.descricao = ds.fieldByName("DESCRICAO").asString();
            r.emissao = ds.fieldByName("EMISSAO").asDate();
            r.numero_documento = ds.fieldByName("NUMERO_DOCUMENTO").isNull() ? 0 : ds.fieldByName("NUMERO_DOCUMENTO").asInteger();
        }
        if (!forms::JanelaCadastro::aplicaAlteracoes()) {
            return false;
        }
        // A count of 0 means that no change is left waiting, so the reminder really went to the
        // database. With something still pending, neither the similar reminders nor the request
        // are touched.
        if (concluido && ds.changeCount() == 0) {
            concluiSemelhantes(r.cliente, r.descricao, r.emissao);
            requisicaoPreco(r.numero_documento);
        }
        return true;
    }

private:
    void alterarLembrete() {
        // The status is read from the database and not from the form, which may be out of date.
        if (existe() && statusGravado() == kConcluido) {
            mostra_mensagem(QStringLiteral("O Lembrete selecionado se encontra Concluído. Impossível Alterar o Registro"));
            edtcadastro()->setFocus();
            return;
        }
        // The lock comes before the fields open for typing. If it fails, bloqueia() throws and
        // btnalterarClick() is not reached.
        if (existe()) {
            bloqueia();
        }
        btnalterarClick();
        sincronizaFinalizar();
    }
    // Another workstation may have concluded the reminder since this window read it.
    QString statusGravado() {
        db::Statement st(dm->Firebird, R"sql(SELECT STATUS FROM CAD_LEMBRETE WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = dataSet().fieldByName("CADASTRO").value();
        st.execute();
        // A row that is gone gives an empty text, which is not "Concluído", so alterarLembrete()
        // does not refuse it on that ground.
        return st.next() ? st.field(0).asString() : QString();
    }
    // Locks the shown stored reminder until it is saved, cleared or the window closes; held by
    // another workstation, what was typed is discarded and the database's error shown.
    void bloqueia() {
        // Only situation 0, a stored reminder on show, has a row to lock.
        if (situacao_registro() != 0) {
            return;
        }
        // Altering and then saving comes here twice; the lock of the first call is let go before
        // the second takes its own.
        libera();
        try {
            trava_.trava("CAD_LEMBRETE", {{"EMPRESA", db::Value(empresa_atual)},
                                          {"CADASTRO", dataSet().fieldByName("CADASTRO").value()}});
        } catch (const db::Error& e) {
            libera();
            auto& ds = dataSet();
            // cancel() drops the row being typed, and cancelUpdates() drops what was posted in
            // memory but not yet applied. Both are needed for the form to fall back to what was
            // read.
            ds.cancel();
            if (ds.changeCount() > 0) {
                ds.cancelUpdates();
            }
            // The window is put back to reading before the error appears: fields closed, "Gravar"
            // off (and "Finalizar" with it, through the event filter), "Alterar" on only if the
            // user may save.
            bloqueia_campos_edicao(ds);
            ui::FonteDados::avisaMudanca(ds);
            controle(QStringLiteral("btngravar"))->setEnabled(false);
            controle(QStringLiteral("btnalterar"))->setEnabled(permite_gravar_tela);
            edtcadastro()->setFocus();
            trata_erro_atualizacao(QString::fromUtf8(e.what()));
            // Stops the callers: the alteration does not open, and the save or deletion does not
            // go on.
            throw Abort();
        }
    }
    void libera() { trava_.libera(); }
    void sincronizaFinalizar() {
        // Covers a call made before the constructor has created the button.
        if (btnfinalizar_) {
            btnfinalizar_->setEnabled(controle(QStringLiteral("btngravar"))->isEnabled());
        }
    }
    // The other pending reminders of the same customer, description and day written.
    void concluiSemelhantes(int cliente, const QString& descricao, const QDate& emissao) {
        // The reminder just saved is already "Concluído" and so falls outside this condition. If
        // three pending ones share customer, description and day, finishing one makes this
        // statement conclude the other two.
        db::Statement st(dm->Firebird, R"sql(UPDATE CAD_LEMBRETE SET STATUS = :CONCLUIDO
            WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE AND DESCRICAO = :DESCRICAO AND EMISSAO = :EMISSAO
            AND STATUS = 'Pendente')sql");
        st.param("CONCLUIDO") = kConcluido;
        st.param("EMPRESA") = empresa_atual;
        st.param("CLIENTE") = cliente;
        st.param("DESCRICAO") = descricao;
        st.param("EMISSAO") = emissao;
        st.execute();
    }
    // A reminder standing for a request to send a product's price to the site.
    void requisicaoPreco(int numero) {
        // The answers are copied out and the query ends with its block, so it is not left open
        // while the questions below wait for the user or while the request is changed.
        QString tipo, terceira;
        {
            db::Statement st(dm->Firebird, R"sql(SELECT TIPO_REQUISICAO, REQUISICAO_3 FROM MOV_REQUISICAO_SERVICO
                WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
            st.param("EMPRESA") = empresa_atual;
            st.param("NUMERO") = numero;
            st.execute();
            // A reminder without a document number searches for 0; with no such request there is
            // nothing to ask.
            if (!st.next()) {
                return;
            }
            tipo = st.fieldByName("TIPO_REQUISICAO").asString();
            terceira = st.fieldByName("REQUISICAO_3").asString();
        }
        // Two kinds of request qualify, and one whose third field is already "OK" was settled
        // before, so its question is not repeated.
        if ((tipo != QLatin1String("ALTERACAO_PRODUTO_PRECO_SITE") && tipo != QLatin1String("ALTERACAO_PRODUTO_API")) ||
            terceira == QLatin1String("OK")) {
            return;
        }
        // Binds the same two parameters every time, so each statement passed in must contain both
        // :EMPRESA and :NUMERO.
        const auto executa_sql = [numero](const char* sql) {
            db::Statement st(dm->Firebird, sql);
            st.param("EMPRESA") = empresa_atual;
            st.param("NUMERO") = numero;
            st.execute();
        };
        // Yes only marks the request "OK" here and ends the matter; no price is sent by this
        // method.
        if (mostra_confirmacao(QStringLiteral("Efetuar o envio do Preço de Venda do Produto para o Site?"))) {
            executa_sql("UPDATE MOV_REQUISICAO_SERVICO SET REQUISICAO_3 = 'OK' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas excluir a requisição de alteração de preço do site?"))) {
            return;
        }
        // This question is turned round: yes keeps the request and no deletes it. The answers no,
        // yes, no in a row are the only way to the DELETE.
        if (mostra_confirmacao(QStringLiteral("Excluindo a requisição o Preço de Venda do Site não será atualizado.\r\r"
                                              "Desejas Cancelar a exclusão?"))) {
            return;
        }
        executa_sql("DELETE FROM MOV_REQUISICAO_SERVICO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
        mostra_mensagem(QStringLiteral("Com a exclusão da requisição, os preços de venda do Site ficarão desatualizados "
                                       "e precisam ser alterados manualmente."));
    }

    QPushButton* btnfinalizar_ = nullptr;
    forms::TravaRegistro trava_;
    bool mostrado_ = false;
    // The last answer of verificaAcesso(), kept for showEvent().
    bool acesso_ = false;
};

// "Consulta dos Lembretes": at first the logged user's 19 newest pending reminders; then by
// number, customer or description, within the status and user filters ticked.
class Tfrmcons_lembrete : public forms::JanelaConsulta {
public:
    Tfrmcons_lembrete(forms::DeclaracaoConsulta d, QWidget* pai) : forms::JanelaConsulta(std::move(d), pai) {
        auto* filtros = new QHBoxLayout;
        // Builds one group of options and returns its buttons in the order given. condicao() and
        // parametros() pick them by index, so changing the order of a list changes what each
        // option filters.
        const auto grupo = [this, filtros](const QString& titulo, std::vector<std::pair<const char*, QString>> opcoes) {
            auto* g = new QGroupBox(titulo, this);
            auto* l = new QHBoxLayout(g);
            std::vector<QRadioButton*> botoes;
            for (const auto& [nome, texto] : opcoes) {
                auto* r = new QRadioButton(texto, g);
                r->setObjectName(QLatin1String(nome));
                l->addWidget(r);
                botoes.push_back(r);
                connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
                    // A change of option fires twice, for the button going off and for the one
                    // coming on; `marcado` keeps it to one query. cds_pronto_ holds back the
                    // signal of the first option being ticked during construction.
                    if (marcado && cds_pronto_) {
                        executa([this] { filtroTrocado(); });
                    }
                });
            }
            botoes.front()->setChecked(true);
            filtros->addWidget(g);
            return botoes;
        };
        status_ = grupo(QStringLiteral("Status"), {{"rbabertos", QStringLiteral("Lembretes Abertos")},
                                                   {"rbconcluidos", QStringLiteral("Lembretes Concluídos")},
                                                   {"rbtodos_status", QStringLiteral("Todos os Lembretes")}});
        usuario_ = grupo(QStringLiteral("Usuário"), {{"rbusuario_atual", QStringLiteral("Usuário Atual")},
                                                     {"rbtodos_usuarios", QStringLiteral("Todos os Usuários")}});
        corpo()->insertLayout(0, filtros);
        minimo_registros_consulta = 19;
    }

protected:
    void showEvent(QShowEvent* e) override {
        forms::JanelaConsulta::showEvent(e);
        // The opening query runs on the first show only, so showing the window again keeps the
        // user's search and filters.
        if (cds_pronto_) {
            return;
        }
        cds_pronto_ = true;
        // The 19 newest, shown in number order with the newest current.
        executa([this] {
            // With the order descending and the largest int as starting point, FIRST 19 cuts at
            // the highest numbers; ascending, it would bring the oldest ones. Flag and order are
            // set back afterwards, so later searches are neither cut to 19 nor reversed.
            primeira_ = true;
            ordem_consulta = QStringLiteral("Decrescente");
            texto_retorno = QString::number(std::numeric_limits<int>::max());
            executa_consulta();
            primeira_ = false;
            ordem_consulta = QStringLiteral("Crescente");
        });
    }

    std::string textoSelecao() const override {
        const std::string s = forms::JanelaConsulta::textoSelecao();
        // Skips the six letters of "SELECT" and puts the limit in their place: "SELECT L.CADASTRO"
        // becomes "SELECT FIRST 19 L.CADASTRO". The family's text therefore has to begin with
        // exactly that word.
        return primeira_ ? "SELECT FIRST 19" + s.substr(6) : s;
    }

    std::string condicao() const override {
        std::string c = "L.EMPRESA = :EMPRESA";
        if (status_[0]->isChecked()) {
            c += " AND L.STATUS = 'Pendente'";
        } else if (status_[1]->isChecked()) {
            c += " AND L.STATUS = :CONCLUIDO";
        }
        if (usuario_[0]->isChecked()) {
            c += " AND L.USUARIO = :USUARIO";
        }
        return c;
    }

    void parametros(db::Provider& p) const override {
        p.param("EMPRESA") = empresa_atual;
        // Repeats the tests of condicao(), so a parameter is bound only when the text contains it.
        // Change the two methods together.
        if (status_[1]->isChecked()) {
            p.param("CONCLUIDO") = kConcluido;
        }
        if (usuario_[0]->isChecked()) {
            p.param("USUARIO") = usuario_logado;
        }
    }

    std::string condicaoPesquisa(int modo) const override {
        const bool crescente = ordem_consulta != QLatin1String("Decrescente");
        // Mode 0 is the customer and any other the description, following the order of c.modos.
        // Searching "MARIA" upwards includes MARIA itself, while downwards it takes only names
        // before it.
        return std::string(modo == 0 ? "P.NOME" : "L.DESCRICAO") + (crescente ? " >= :PESQUISA" : " < :PESQUISA");
    }

    std::string ordemPesquisa(int modo, bool crescente) const override {
        const std::string dir = crescente ? "" : " DESC";
        // All three keys run in the same direction, so equal names keep a fixed order by date and
        // then number. Mode 1 descending gives "L.DESCRICAO DESC, L.EMISSAO DESC, L.CADASTRO
        // DESC".
        return std::string(modo == 0 ? "P.NOME" : "L.DESCRICAO") + dir + ", L.EMISSAO" + dir + ", L.CADASTRO" + dir;
    }

private:
    void filtroTrocado() {
        // An old search text would make the new filter start in the middle of the list, so it is
        // cleared and the order returns to ascending.
        texto_retorno.clear();
        ordem_consulta = QStringLiteral("Crescente");
        executa_consulta();
        grade()->setFocus();
    }

    std::vector<QRadioButton*> status_;
    std::vector<QRadioButton*> usuario_;
    // False until the first show; option changes before that run no query.
    bool cds_pronto_ = false;
    // True only during the opening query, the one limited to 19 rows.
    bool primeira_ = false;
};

}  // namespace

catalogos::Membro membro_lembrete() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_lembrete");
    d.titulo = QStringLiteral("Cadastro de Lembrete");
    d.tela_consulta = QStringLiteral("frmcons_lembrete");
    d.tabela = "CAD_LEMBRETE";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    d.tem_inativo = false;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição"), "DESCRICAO", 407).maiusculas().obrigatorio().maximo(100);
    // The window's constructor and its checks find these controls by name and use them without
    // testing for null, so a name changed here has to be changed there too.
    d.extras = {
        ui::edit("edtusuario_sistema", QStringLiteral("Usuário"), "USUARIO", 80).obrigatorio(),
        ui::edit("edtemissao", QStringLiteral("Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtdata_agendamento", QStringLiteral("Agendamento"), "DATA_AGENDAMENTO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 80).obrigatorio(),
        ui::edit("edtfone_contato", QStringLiteral("Fone Contato"), "FONE_CONTATO", 110)
            .comFormato({{}, {}, QStringLiteral("(##)####-####")}),
        ui::combo("cbtipo_documento", QStringLiteral("Tipo Documento"), "TIPO_DOCUMENTO", 200,
                  {QString(), QStringLiteral("Pedido de Compra"), QStringLiteral("Nota Fiscal de Compra"),
                   QStringLiteral("Pedido de Venda"), QStringLiteral("Nota Fiscal de Venda"), QStringLiteral("Produto")}),
        ui::edit("edtserie_documento", QStringLiteral("Serie Doc."), "SERIE_DOCUMENTO", 60),
        ui::edit("edtnumero_documento", QStringLiteral("Numero Doc."), "NUMERO_DOCUMENTO", 80),
        ui::memo("medetalhamento", QStringLiteral("Detalhamento"), "DETALHAMENTO", 407, 80),
        ui::edit("edtstatus", QString(), "STATUS", 90),
        ui::edit("edturgente", QString(), "URGENTE", 0),
    };
    // "Pendente" has to match the text written in condicao() and concluiSemelhantes(); with
    // another word, new reminders would be missing from the open list and would not be concluded
    // with their like.
    d.padroes = {{"STATUS", QStringLiteral("Pendente")}, {"URGENTE", QStringLiteral("1")}};
    d.rotulo_vazio = QStringLiteral("Descrição do Lembrete");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Lembrete");
    d.item_exclusao = QStringLiteral("Lembrete");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Lembrete não Informado ou Inexistente. Verifique...");
    // The declaration is copied into the factory, which outlives this function. A field of `d` set
    // after this line would not reach the window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_lembrete>(d, pai);
    };
    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos Lembretes");
    c.tabela = d.tabela;
    c.tem_inativo = false;
    c.tecla_f12 = false;
    // The aliases L and P are used by condicao(), the search conditions and the orderings of the
    // lookup window, so they cannot be renamed here alone.
    c.selecao = "SELECT L.CADASTRO, L.EMPRESA, L.USUARIO, U.NOME NOME_USUARIO, L.EMISSAO, L.CLIENTE, "
                "P.NOME NOME_CLIENTE, L.FONE_CONTATO, L.DATA_AGENDAMENTO, L.DESCRICAO, L.STATUS FROM CAD_LEMBRETE L "
                "LEFT OUTER JOIN CAD_USUARIO_SISTEMA U ON U.EMPRESA = L.EMPRESA AND U.CADASTRO = L.USUARIO "
                "LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = L.CLIENTE";
    c.expressao_codigo = "L.CADASTRO";
    c.titulo_codigo = QStringLiteral("Número");
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 55},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"CLIENTE", QStringLiteral("Cliente"), 55},
                 {"NOME_CLIENTE", QStringLiteral("Razão Social / Nome do Cliente"), 220},
                 {"FONE_CONTATO", QStringLiteral("Fone Cont."), 95},
                 {"DATA_AGENDAMENTO", QStringLiteral("Data Agend."), 75},
                 {"DESCRICAO", QStringLiteral("Descrição do Lembrete"), 220},
                 {"STATUS", QStringLiteral("Status"), 75}};
    forms::ModoPesquisa cliente;
    cliente.caixa = "cbcliente";
    cliente.rotulo = QStringLiteral("Pesquisar pelo Cliente ( F2 )");
    cliente.tecla = Qt::Key_F2;
    cliente.expressao = "P.NOME";
    cliente.campo = "NOME_CLIENTE";
    // The same two keys that ordemPesquisa() adds after the name, so the rows in memory and the
    // query agree on ties.
    cliente.desempate_campo = "EMISSAO;CADASTRO";
    cliente.tamanho_prompt = 80;
    // Starts as a copy of the customer's mode, so whatever is not set again below, the tie-break
    // fields included, stays equal.
    forms::ModoPesquisa descricao = cliente;
    descricao.caixa = "cbdescricao";
    descricao.rotulo = QStringLiteral("Pesquisar pela Descrição Lembrete ( F3 )");
    descricao.tecla = Qt::Key_F3;
    descricao.expressao = "L.DESCRICAO";
    descricao.campo = "DESCRICAO";
    descricao.tamanho_prompt = 100;
    // The position in this list is the mode number that condicaoPesquisa() and ordemPesquisa()
    // receive: 0 for the customer, 1 for the description.
    c.modos = {cliente, descricao};
    c.descricao_inicial = false;
    c.minimo_registros = 19;
    // Taken by copy like the other factory, so it comes after the last setting of `c`.
    m.fabrica_consulta = [c](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_lembrete>(c, pai);
    };
    return m;
}

}  // namespace zx::printing
