// System users: the login name, full name, department, skin, e-mail choices and switches of
// each user of the company in use. The password is stored only in its salted hash form,
// never shown back, and required only for a new user.

#include "registrations/sistema/sistema.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/mensagens.h"
#include "common/paineis_menu.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "forms/cadastro_itens.h"
#include "forms/campo_codigo.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/abort.h"
#include "registrations/lugares/linha_codigo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::sistema {
namespace {

// The customers a user stands for, one row each.
forms::DeclaracaoItens linhasClientes() {
    // The text in colunas starts with a comma because it continues a column list. The subselect
    // brings the name only for display; what ties a row to a customer is the code in CLIENTE.
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_USUARIO_SISTEMA_CLIENTE";
    i.ligacao = "CADASTRO";
    i.colunas = ", CLIENTE, (SELECT P.NOME FROM CAD_PESSOA P WHERE P.CADASTRO = "
                "CAD_IT_USUARIO_SISTEMA_CLIENTE.CLIENTE) AS NOME_CLIENTE";
    i.nome_grade = QStringLiteral("dbclientes");
    i.grade = {{"CLIENTE", QStringLiteral("Cliente"), {}, false},
               {"NOME_CLIENTE", QStringLiteral("Nome do Cliente"), {}, true}};
    return i;
}

// The name of a person with the customer role; empty for any other code.
QString nome_cliente(int codigo) {
    db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO AND TIPO_CLIENTE = '2'");
    st.param("CADASTRO") = codigo;
    st.execute();
    // No row means that the code does not exist or that the person is no customer. Both give an
    // empty name, which ligaCamposClientes takes as a refusal.
    const QString nome = st.next() ? st.field(0).asString() : QString();
    st.close();
    return nome;
}

// Works on two datasets: dataSet() holds the user's row and itens() the customers listed under it.
// The typed password stays in two unbound fields until valida() has accepted everything, and only
// its hash enters the row. The hooks below run around opening, clearing and saving, and keep the
// password fields and the customer list in step with the user on screen.
class Tfrmcad_usuario_sistema : public forms::JanelaCadastroItens {
public:
    Tfrmcad_usuario_sistema(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), linhasClientes(), pai) {
        ligaClientes();
        // The code is unique across companies but each company draws from a generator of its
        // own: the draw starts past every company's users, or a generator behind another
        // company's codes hands out one already held and the save is refused.
        auto tomaChave = std::move(provider().beforeUpdateRecord);
        // The handler already installed is moved into this one and called at its end, so the base
        // window's key handling still takes place, only later.
        provider().beforeUpdateRecord = [this, tomaChave = std::move(tomaChave)](
                                            db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind,
                                            bool& aplicado) {
            if (kind == db::UpdateKind::Insert && situacao_registro() == 1) {
                // There is no filter by company, on purpose. If one company's users reach code 40
                // and another's reach 57, a generator standing at 40 is brought up to 57 before
                // tomaChave draws from it.
                db::Statement st(p.connection(), "SELECT MAX(CADASTRO) FROM CAD_USUARIO_SISTEMA");
                st.execute();
                // MAX over an empty table still returns one row, holding null, so the null test is
                // needed besides next(). Zero then stands for no users yet.
                const std::int64_t maior = st.next() && !st.field(0).isNull() ? st.field(0).asInt64() : 0;
                st.close();
                avanca_gerador_ate(p.connection(), QString::fromLatin1(declaracao().tabela), maior);
            }
            // aplicado is handed on by reference, so the inner handler's answer reaches the
            // provider.
            tomaChave(p, delta, kind, aplicado);
        };
        // The department's description and the account's name come with the row, never written.
        dataSet().close();
        std::string colunas;
        // Each extra is added as ", U." and its column, such as ", U.LOGIN". The prefix is needed
        // because the joined tables share column names with the user's table, NOME among them.
        for (const auto& c : declaracao().extras) {
            colunas += ", U." + c.campo;
        }
        // The joins are outer so that a user without an e-mail account, or whose department is not
        // found, still opens. The order matters: the SQL is replaced while the dataset is closed,
        // and it is open again before the controls below bind to the two joined columns.
        provider().setSql("SELECT U.EMPRESA, U.CADASTRO, U.NOME, U.INATIVO" + colunas +
                          ", D.DESCRICAO AS DESCRICAO_DEPARTAMENTO_EMPRESA, C.NOME AS NOME_CONTA_EMAIL "
                          "FROM CAD_USUARIO_SISTEMA U "
                          "LEFT OUTER JOIN CAD_DEPARTAMENTO_EMPRESA D ON D.CADASTRO = U.DEPARTAMENTO_EMPRESA "
                          "LEFT OUTER JOIN CAD_EMAIL_CONFIGURACAO_CONTA C ON C.CADASTRO = U.CONTA_EMAIL "
                          "WHERE U.EMPRESA = :EMPRESA AND U.CADASTRO = :CADASTRO");
        dataSet().open();
        // Passed as a function, so the two code fields can ask at the moment of use and not once
        // during construction.
        const auto editavel = [this] { return emAlteracao(); };
        // The last argument is the control that follows edtdepartamento_empresa in the
        // declaration's extras. Reordering the extras means changing it here too, and likewise for
        // the account below.
        QToolButton* sbdepartamento = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtdepartamento_empresa"), "sbdepartamento_empresa",
            {ui::edit("edtdescricao_departamento_empresa", QStringLiteral("Descrição do Departamento da Empresa"),
                      "DESCRICAO_DEPARTAMENTO_EMPRESA", 300)},
            controle(QStringLiteral("cbaparencia_visual_sistema")));
        forms::Catalogo departamentos{QStringLiteral("frmcad_departamento_empresa"),
                                      QStringLiteral("frmcons_departamento_empresa"), "CAD_DEPARTAMENTO_EMPRESA"};
        departamentos.pelo_campo = true;
        new forms::CampoCodigo(this, static_cast<QLineEdit*>(controle(QStringLiteral("edtdepartamento_empresa"))),
                               sbdepartamento, dataSet(), "DEPARTAMENTO_EMPRESA", "DESCRICAO_DEPARTAMENTO_EMPRESA",
                               departamentos, editavel);
        QToolButton* sbconta = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtconta_email"), "sbconta_email",
            {ui::edit("edtnome_conta_email", QStringLiteral("Nome da Conta de Email"), "NOME_CONTA_EMAIL", 300)},
            controle(QStringLiteral("cbadministrador_sistema")));
        forms::Catalogo contas{QStringLiteral("frmcad_email_configuracao_conta"), QStringLiteral("frmcons_email"),
                               "CAD_EMAIL_CONFIGURACAO_CONTA", "NOME"};
        contas.pelo_campo = true;
        // An inactive account sends nothing: it is no account for a user.
        contas.condicao = "INATIVO <> '2'";
        new forms::CampoCodigo(this, static_cast<QLineEdit*>(controle(QStringLiteral("edtconta_email"))), sbconta,
                               dataSet(), "CONTA_EMAIL", "NOME_CONTA_EMAIL", contas, editavel);

        // Builds a password field that is not tied to the dataset, so the typed text does not pass
        // through the row. What gets hashed is the text as limited to 20 characters and treated by
        // aplicaMaiusculas, so a later comparison has to start from the same form.
        const auto senha = [this](const char* nome, const QString& rotulo) {
            auto* l = new QLabel(rotulo, this);
            l->setStyleSheet(QStringLiteral("color: red;"));
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(nome));
            e->setEchoMode(QLineEdit::Password);
            e->setMaxLength(20);
            e->setFixedWidth(150);
            ui::aplicaEstiloFoco(e);
            ui::aplicaMaiusculas(e);
            formulario().layout()->addWidget(l);
            formulario().layout()->addWidget(e);
            return e;
        };
        edtsenha_ = senha("edtsenha", QStringLiteral("Senha de Acesso"));
        edtconfirma_senha_ = senha("edtconfirma_senha", QStringLiteral("Confirmar Senha"));
        // The three ways of sending e-mail exclude each other.
        const char* formas[] = {"cbutiliza_outlook_envio_email", "cbutiliza_zentorix_envio_email",
                                "cbutiliza_wlm_envio_email"};
        for (const char* f : formas) {
            auto* caixa = static_cast<QCheckBox*>(controle(QString::fromLatin1(f)));
            // clicked, unlike toggled, is not emitted by setChecked, so a box set from code does
            // not start this. The array is captured by value because the handler outlives the
            // constructor; its elements point to string literals, which last as long as the
            // program.
            connect(caixa, &QCheckBox::clicked, this, [this, caixa, formas](bool marcada) {
                if (!marcada) {
                    return;
                }
                for (const char* outra : formas) {
                    auto* c = static_cast<QCheckBox*>(controle(QString::fromLatin1(outra)));
                    if (c != caixa && c->isChecked()) {
                        // click() acts as the user would and emits the signals of a real click.
                        // With Outlook ticked, ticking the program's own sending clicks the
                        // Outlook box; its handler runs with marcada false and returns at once,
                        // which ends the chain. Unticking a box ticks no other, so all three may
                        // be off.
                        c->click();
                    }
                }
            });
        }
    }

protected:
    void novoRegistro() override {
        limpaSenhas();
        mostraClientes();
    }
    void aposAbrir() override {
        forms::JanelaCadastroItens::aposAbrir();
        // The setter hangs on a field object of itens(). It is attached again after each opening
        // and each clearing, as the fields may have been made anew by then.
        ligaCamposClientes(itens());
        // Without this, a password typed for one user would still be in the fields when another is
        // opened, and saving would give it to that one.
        limpaSenhas();
        mostraClientes();
    }
    void aoLimpar() override {
        forms::JanelaCadastroItens::aoLimpar();
        ligaCamposClientes(itens());
    }

    // Checks stop at the first failure, with the focus on the field concerned. The hash is written
    // only after the last check, so a refused save leaves SENHA as it was.
    void valida() override {
        auto& ds = dataSet();
        // Abort carries no text: verifica_campo_nao_informado has already dealt with the missing
        // value, and the exception only ends the save.
        const auto exige = [&](const char* campo, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(ds.fieldByName(campo).asString(), rotulo)) {
                controle(QString::fromLatin1(nome))->setFocus();
                throw Abort();
            }
        };
        exige("LOGIN", "edtlogin", QStringLiteral("Login do Usuário"));
        exige("NOME", "edtnome", QStringLiteral("Nome do Usuário"));
        exige("APARENCIA_VISUAL_SISTEMA", "cbaparencia_visual_sistema", QStringLiteral("Aparência Visual do Sistema"));
        exige("DEPARTAMENTO_EMPRESA", "edtdepartamento_empresa", QStringLiteral("Departamento da Empresa"));
        const QString senha = edtsenha_->text();
        // A change that leaves the pair empty keeps the stored password.
        if (situacao_registro() != 0 &&
            verifica_campo_nao_informado(senha, QStringLiteral("Senha de Acesso do Usuário"))) {
            edtsenha_->setFocus();
            throw Abort();
        }
        // This runs for changes as well. Two empty fields are equal and pass, while a confirmation
        // typed alone is refused. The focus is set before the message because the call with true
        // is what has to stop the save.
        if (senha != edtconfirma_senha_->text()) {
            edtconfirma_senha_->setFocus();
            mostra_mensagem(
                QStringLiteral("A Senha de Confirmação não é a mesma informada na Senha de Acesso. Verifique..."),
                true);
        }
        // A ticked box is stored as "2" and an unticked one as "1". An account is demanded only
        // when the program itself sends the mail.
        if (ds.fieldByName("UTILIZA_ZENTORIX_ENVIO_EMAIL").asString() == QLatin1String("2")) {
            exige("CONTA_EMAIL", "edtconta_email", QStringLiteral("Conta de Email"));
        }
        if (!senha.isEmpty()) {
            // Entering the customer list posted the row already.
            if (ds.state() == db::ClientDataSet::State::Browse) {
                // A field can be assigned only while the row is being edited, so a row already
                // posted is put back into that state first.
                ds.edit();
            }
            ds.fieldByName("SENHA").setAsString(schema::geraHashSenha(senha));
        }
    }

private:
    // The list is the user's while "Usuário é Cliente" is ticked.
    void mostraClientes() {
        // Covers a record being opened or started; ticking the box by hand is covered by the
        // toggled handler in ligaClientes.
        tabela()->setVisible(dataSet().fieldByName("USUARIO_CLIENTE").asString() == QLatin1String("2"));
    }

    // A typed code stands only for a customer; anything else clears the code and its name.
    static void ligaCamposClientes(db::ClientDataSet& ds) {
        // Takes the text given to CLIENTE, whether typed or passed by the F4 search. " 12 " is
        // read as 12 and looked up; "abc", "0" and "-3" skip the query and leave both fields null.
        ds.fieldByName("CLIENTE").onSetText = [&ds](db::Field&, const QString& texto) {
            bool ok = false;
            const int codigo = texto.trimmed().toInt(&ok);
            const QString nome = ok && codigo > 0 ? nome_cliente(codigo) : QString();
            // Written with setValue, because setText would lead back into this handler. Code and
            // name are set together, so the grid does not show a name that belongs to another
            // code.
            ds.fieldByName("CLIENTE").setValue(nome.isEmpty() ? db::Value() : db::Value(codigo));
            ds.fieldByName("NOME_CLIENTE").setValue(nome.isEmpty() ? db::Value() : db::Value(nome));
        };
    }

    void ligaClientes() {
        auto& ds = itens();
        ligaCamposClientes(ds);
        connect(static_cast<QCheckBox*>(controle(QStringLiteral("cbusuario_cliente"))), &QCheckBox::toggled, this,
                [this](bool marcada) { tabela()->setVisible(marcada); });
        // A row without a customer, or with one already listed, goes with its message.
        ds.beforePost = [](db::ClientDataSet& d) {
            const int cliente = d.fieldByName("CLIENTE").isNull() ? 0 : d.fieldByName("CLIENTE").asInteger();
            if (cliente < 1) {
                // Nothing is thrown, so the post goes on. The setter left CLIENTE null for a code
                // it did not accept, and afterPost deletes the row by that sign.
                mostra_mensagem(QStringLiteral("O Cliente informado não foi encontrado! Verifique..."));
                return;
            }
            db::ClientDataSet outro;
            // A second cursor over the same rows: stepping through d itself would leave the record
            // that is being posted.
            outro.cloneCursor(d);
            const int seq = d.fieldByName("SEQ").asInteger();
            for (outro.first(); !outro.eof(); outro.next()) {
                // SEQ tells the row apart from the others. With customer 7 in row 1 and 9 in row
                // 2, changing row 2 to 7 meets row 1 and is refused, while posting row 1 again
                // meets only itself and passes.
                if (outro.fieldByName("CLIENTE").asInteger() == cliente && outro.fieldByName("SEQ").asInteger() != seq) {
                    mostra_mensagem(QStringLiteral("O cliente ") + d.fieldByName("NOME_CLIENTE").asString() +
                                    QStringLiteral(" já foi informado."));
                    // Clearing the code marks the row for afterPost, which deletes it. The name
                    // has already been used in the message by now.
                    d.fieldByName("CLIENTE").setValue(db::Value());
                    return;
                }
            }
        };
        ds.afterPost = [](db::ClientDataSet& d) {
            // The removal waits for this event because the record is still in the middle of its
            // post during beforePost.
            if (d.fieldByName("CLIENTE").isNull()) {
                d.deleteRecord();
            }
        };
        // A row counts as untouched until it has a customer, whatever its other columns hold.
        grade().linhaIntocada = [this] { return itens().fieldByName("CLIENTE").isNull(); };
        grade().confirmaExclusao = [this] {
            return mostra_confirmacao(QStringLiteral("Deseja realmente excluir o cliente ") +
                                      itens().fieldByName("NOME_CLIENTE").asString() + QLatin1Char('?'));
        };
        // Returns true for a key dealt with here and false to leave it to the grid. Only the
        // CLIENTE column has keys of its own.
        grade().tecla = [this](int tecla, Qt::KeyboardModifiers) {
            const QModelIndex atual = tabela()->currentIndex();
            if (!atual.isValid() || atual.column() != grade().modelo().colunaDoCampo("CLIENTE")) {
                return false;
            }
            // Enter on an empty last row drops it and goes on to "Gravar".
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && itens().fieldByName("CLIENTE").isNull() &&
                atual.row() + 1 >= tabela()->model()->rowCount()) {
                // A row still being inserted is cancelled and not posted, since posting it empty
                // would bring up the message in beforePost. In any other state there is no new row
                // to drop.
                if (itens().state() == db::ClientDataSet::State::Insert) {
                    itens().cancel();
                }
                controle(QStringLiteral("btngravar"))->setFocus();
                return true;
            }
            if (tecla != Qt::Key_F4) {
                return false;
            }
            // F4 counts as handled even when the record is not open for changes, so it does
            // nothing there and no search appears.
            if (!emAlteracao()) {
                return true;
            }
            // The search window is spoken to through shared globals: texto_retorno takes the
            // current name in, and codigo_retorno brings the chosen code out.
            texto_retorno = itens().fieldByName("NOME_CLIENTE").asString();
            // Zeroed first, so that a search closed without a choice reads as 0 below and not as
            // the code left by an earlier search.
            codigo_retorno = 0;
            // Every role flag is set, not just the wanted one: they are shared, and one left on by
            // another window would stay on for this search.
            consulta_fornecedores = consulta_vendedores = consulta_funcionarios = false;
            consulta_transportadoras = consulta_convenios = false;
            consulta_clientes = true;
            origem_dados = QStringLiteral("Servidor");
            abreTela(QStringLiteral("frmcons_pessoa"), this);
            // The opened window may have put its own title in this global, so it is set back to
            // this window's.
            titulo_tela_atual = windowTitle();
            if (codigo_retorno > 0) {
                auto& it = itens();
                // The code is read right after abreTela, so the search must have closed by then. A
                // row at rest is opened for editing before the code is assigned.
                if (it.state() == db::ClientDataSet::State::Browse) {
                    it.edit();
                }
                // setText and not setValue: this goes through the handler in ligaCamposClientes,
                // which checks the customer role and fills in the name.
                it.fieldByName("CLIENTE").setText(QString::number(codigo_retorno));
            }
            return true;
        };
    }

    void limpaSenhas() {
        // The pointers are null until the constructor has made the two fields, and a call before
        // that does nothing. They are created one right after the other, so testing the first is
        // enough.
        if (edtsenha_) {
            edtsenha_->clear();
            edtconfirma_senha_->clear();
        }
    }

    QLineEdit* edtsenha_ = nullptr;
    QLineEdit* edtconfirma_senha_ = nullptr;
};

}  // namespace

// Declares a pair of windows over the same table: the one that edits a user and the one that
// searches for users. d and c are references into m, so filling them fills the result. The search
// part copies its screen name and table from d, which must be complete first.
catalogos::Membro membro_usuario_sistema() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_usuario_sistema");
    d.titulo = QStringLiteral("Cadastro dos Usuários do Sistema");
    d.tela_consulta = QStringLiteral("frmcons_usuario_sistema");
    d.tabela = "CAD_USUARIO_SISTEMA";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtnome", QStringLiteral("Nome Completo do Usuário"), "NOME", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    // The skin files are listed when the declaration is built. membros() builds it once, so a file
    // added while the program runs shows up only after a restart. The field is required, and
    // "Nenhum" gives a choice to a user who wants no skin.
    QStringList skins = lista_arquivos_skin(QCoreApplication::applicationDirPath());
    skins << QStringLiteral("Nenhum");
    const auto sim = [](const char* nome, const char* rotulo, const char* campo) {
        return ui::check(nome, QString::fromUtf8(rotulo), campo);
    };
    // Each entry is both a control and a column of the SELECT put together in the window's
    // constructor. That is why SENHA is listed although its field is hidden by the factory:
    // valida() needs the column in the row to store the hash. The order also counts, as the
    // constructor places the name fields by their neighbours here.
    d.extras = {
        ui::edit("edtlogin", QStringLiteral("Login do Usuário"), "LOGIN", 250).maiusculas().obrigatorio().maximo(50),
        ui::edit("edtemail", QStringLiteral("E-mail"), "EMAIL", 300).maximo(60),
        ui::edit("edtdepartamento_empresa", QStringLiteral("Departamento"), "DEPARTAMENTO_EMPRESA", 80).obrigatorio(),
        ui::combo("cbaparencia_visual_sistema", QStringLiteral("Aparência do Sistema Zentorix"),
                  "APARENCIA_VISUAL_SISTEMA", 250, skins)
            .obrigatorio(),
        ui::combo("cbfiltro_cons_produto", QStringLiteral("Filtro Padrão da Consulta de Produtos"),
                  "FILTRO_CONS_PRODUTO", 200,
                  {QStringLiteral("Cadastro"), QStringLiteral("Descrição"), QStringLiteral("Código de Barra"),
                   QStringLiteral("Referência do Produto"), QStringLiteral("Referência do Fornecedor")}),
        ui::combo("cbpadrao_impressao", QStringLiteral("Padrão Impressão"), "PADRAO_IMPRESSAO", 120,
                  {QStringLiteral("VIDEO"), QStringLiteral("IMPRESSORA")}),
        ui::edit("edtconta_email", QStringLiteral("Conta de Email"), "CONTA_EMAIL", 80),
        sim("cbadministrador_sistema", "Administrador do Sistema", "ADMINISTRADOR_SISTEMA"),
        sim("cbadministrador_master", "Administrador Master do Sistema", "ADMINISTRADOR_MASTER"),
        sim("cbcadastro_preco_custo_produto", "Permite Alterar Preço de Custo dos Produtos",
            "CADASTRO_PRECO_CUSTO_PRODUTO"),
        sim("cbcadastro_preco_venda_produto", "Permite Alterar Preço de Venda dos Produtos",
            "CADASTRO_PRECO_VENDA_PRODUTO"),
        sim("cbconsulta_preco_custo_produto", "Listar o Preço de Custo na Consulta dos Produtos",
            "CONSULTA_PRECO_CUSTO_PRODUTO"),
        sim("cbusa_menu_acesso_favorito", "Usa Menu de Acesso à Telas Favoritas", "USA_MENU_ACESSO_FAVORITO"),
        sim("cbusa_icones_area_trabalho", "Usa Atalhos na Área de trabalho do Sistema", "USA_ICONES_AREA_TRABALHO"),
        sim("cbresponsavel_assistencia", "Responsável pelas Assistencias", "RESPONSAVEL_ASSISTENCIA"),
        sim("cbresponsavel_lancamento_cte", "Responsável pelo Lançamentos de CTEs", "RESPONSAVEL_LANCAMENTO_CTE"),
        sim("cbresponsavel_pedido_venda", "Responsável pelos Pedidos de Venda/Faturamento",
            "RESPONSAVEL_PEDIDO_VENDA"),
        sim("cbresp_pedido_venda_integracao", "Responsável pelos Pedidos de Venda (Integração)",
            "RESP_PEDIDO_VENDA_INTEGRACAO"),
        sim("cbresponsavel_pedido_compra", "Responsável pelos Pedidos de Compra/Entradas",
            "RESPONSAVEL_PEDIDO_COMPRA"),
        sim("cbresponsavel_envio_reducao_z", "Responsável pelo envio das Reduções Z", "RESPONSAVEL_ENVIO_REDUCAO_Z"),
        sim("cbresponsavel_carregamento", "Responsável pelos Carregamentos", "RESPONSAVEL_CARREGAMENTO"),
        sim("cbconfigurar_primeiro_acesso", "Configurar primeiro acesso", "CONFIGURAR_PRIMEIRO_ACESSO"),
        sim("cbusuario_cliente", "Usuário é Cliente", "USUARIO_CLIENTE"),
        sim("cbutiliza_outlook_envio_email", "Utiliza Outlook/Thunderbird para envio de e-mail",
            "UTILIZA_OUTLOOK_ENVIO_EMAIL"),
        sim("cbutiliza_zentorix_envio_email", "Utiliza Sistema Zentorix Para Envio de E-mail",
            "UTILIZA_ZENTORIX_ENVIO_EMAIL"),
        sim("cbutiliza_wlm_envio_email", "Utiliza Windows Live Mail Para Envio de E-mail", "UTILIZA_WLM_ENVIO_EMAIL"),
        sim("cbmata_processo_outlook", "Fechar ger. e-mails ao enviar e-mail NFe", "MATA_PROCESSO_OUTLOOK"),
        ui::edit("edtsenha_armazenada", QString(), "SENHA", 0),
    };
    d.padroes = {{"PADRAO_IMPRESSAO", QStringLiteral("VIDEO")}};
    // The list names the column of each check box in the extras, so a box added there needs its
    // column here to start as "1", unticked, in a new record.
    for (const char* campo :
         {"ADMINISTRADOR_SISTEMA", "ADMINISTRADOR_MASTER", "CADASTRO_PRECO_CUSTO_PRODUTO", "CADASTRO_PRECO_VENDA_PRODUTO",
          "CONSULTA_PRECO_CUSTO_PRODUTO", "USA_MENU_ACESSO_FAVORITO", "USA_ICONES_AREA_TRABALHO",
          "RESPONSAVEL_ASSISTENCIA", "RESPONSAVEL_LANCAMENTO_CTE", "RESPONSAVEL_PEDIDO_VENDA",
          "RESP_PEDIDO_VENDA_INTEGRACAO", "RESPONSAVEL_PEDIDO_COMPRA", "RESPONSAVEL_ENVIO_REDUCAO_Z",
          "RESPONSAVEL_CARREGAMENTO", "CONFIGURAR_PRIMEIRO_ACESSO", "USUARIO_CLIENTE", "UTILIZA_OUTLOOK_ENVIO_EMAIL",
          "UTILIZA_ZENTORIX_ENVIO_EMAIL", "UTILIZA_WLM_ENVIO_EMAIL", "MATA_PROCESSO_OUTLOOK"}) {
        d.padroes.emplace_back(campo, QStringLiteral("1"));
    }
    d.rotulo_vazio = QStringLiteral("Nome do Usuário");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Usuário do Sistema");
    d.item_exclusao = QStringLiteral("Usuário do Sistema");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Usuário do Sistema não Informado ou Inexistente. Verifique...");
    // d is copied into the factory at this point: settings made to it further down would not reach
    // the window. The copy also lets the factory outlive the local m.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        auto j = std::make_unique<Tfrmcad_usuario_sistema>(d, pai);
        // The stored form is the database's business only.
        if (auto* s = j->findChild<QWidget*>(QStringLiteral("edtsenha_armazenada"))) {
            s->hide();
        }
        return j;
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos Usuários do Sistema");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.campo_descricao = "NOME";
    c.titulo_descricao = QStringLiteral("Nome do Usuário");
    c.rotulo_pesquisa = QStringLiteral("Pesquisar pelo Nome ( F2 )");
    // Begins with a comma because it is joined to a column list. LOGIN has to be fetched here for
    // the grid column below to have something to show.
    c.colunas_extras = ", LOGIN";
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 55},
                 {"NOME", c.titulo_descricao, 307},
                 {"LOGIN", QStringLiteral("Login do Usuário"), 249},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    c.minimo_registros = 13;
    return m;
}

const std::vector<catalogos::Membro>& membros() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid and later calls do not read the skin folder again.
    static const std::vector<catalogos::Membro> lista{membro_usuario_sistema()};
    return lista;
}

void registra_telas() {
    for (const auto& m : membros()) {
        registerScreen(m.cadastro.tela, m.cadastro.titulo, m.fabrica_cadastro);
        // The factory keeps its own copy of the search declaration, so it does not depend on this
        // loop's variables when a window is opened later.
        const forms::DeclaracaoConsulta c = m.consulta;
        registerScreen(c.tela, c.titulo, [c](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<forms::JanelaConsulta>(c, pai);
        });
    }
}

}  // namespace zx::sistema
