// The mass mail: a list of people chosen by kind, business line, city and agreement who all
// receive one subject, text and attached file. The window stores it; its "E-mail" hands the
// sending to the main window, which runs it in the background.

#include "printing/umov_mala_direta.h"

#include "app/udm.h"
#include "printing/anexo_mala_direta.h"
#include "printing/botoes_janela.h"
#include "printing/lista_impressa.h"
#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/umenu.h"
#include "forms/estado_consulta.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/janela_movimento.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/message_driver.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::printing {

// Turns ticked filters into a list of people, stores it as a numbered record and offers to print
// it and to start its e-mails. monta_filtro_mala_direta writes the SELECT, and btnfiltrarClick
// binds the codes and appends a line for each person found. Whether typed, looked up or filtered,
// a line is completed by lePessoa before its post and deleted afterwards if it has no name. valida
// can stop a save; aposGravar follows one and runs the print stage, then the e-mail stage, which
// share the saved number. The buttons run the same stages on a record that is not open for change.
std::string monta_filtro_mala_direta(const FiltroMalaDireta& f) {
    // The index alone ties a ticked box to its column, so this order must match kCaixasTipo,
    // kRotulosTipo and tipos_. Index 0 has to stay the customer, because the window treats that
    // box specially.
    static const char* const kTipos[] = {"TIPO_CLIENTE", "TIPO_FORNECEDOR", "TIPO_VENDEDOR",
                                         "TIPO_FUNCIONARIO", "TIPO_TRANSPORTADORA", "TIPO_CONVENIO"};
    std::vector<std::string> partes;
    std::string tipos;
    for (int i = 0; i < 6; ++i) {
        if (f.tipos[static_cast<size_t>(i)]) {
            tipos += (tipos.empty() ? "" : " OR ") + std::string("(") + kTipos[i] + " = '2')";
        }
    }
    // With no kind ticked this part is left out, so people are taken whatever their kind.
    if (!tipos.empty()) {
        partes.push_back(tipos);
    }
    if (f.ramo_atividade) {
        partes.emplace_back("CLI_RAMO_ATIVIDADE = :RAMO_ATIVIDADE");
    }
    if (f.cidade) {
        partes.emplace_back("CIDADE = :CIDADE");
    }
    if (f.convenio) {
        partes.emplace_back("CLI_CONVENIO = :CONVENIO");
    }
    // Added whatever is ticked, so partes is never empty and the query always has a WHERE.
    partes.emplace_back("EMAIL <> ''");
    std::string sql = "SELECT CADASTRO, NOME, FONE_01, EMAIL FROM CAD_PESSOA";
    // Parentheses around each part keep the ORs between kinds from mixing with the ANDs. Customer
    // and supplier with a city give WHERE ((TIPO_CLIENTE = '2') OR (TIPO_FORNECEDOR = '2')) AND
    // (CIDADE = :CIDADE), then the address condition.
    for (size_t i = 0; i < partes.size(); ++i) {
        sql += (i == 0 ? " WHERE (" : " AND (") + partes[i] + ")";
    }
    return sql + " ORDER BY NOME";
}

namespace {

const char* const kCaixasTipo[] = {"cbcliente", "cbfornecedor", "cbvendedor", "cbfuncionario", "cbtransportadora",
                                   "cbtipo_convenio"};
const char* const kRotulosTipo[] = {"Cliente", "Fornecedor", "Vendedor", "Funcionário", "Transportadora", "Convênio"};

// Describes the window as data for the base class: tables, header controls and one grid. f3 and f4
// are only stored here, tied to grid column 0, and are not called while the declaration is built.
forms::DeclaracaoJanelaMovimento declaracao_mala_direta(const std::function<void()>& f3, const std::function<void()>& f4) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = QStringLiteral("frmmov_mala_direta");
    d.registro.tabela = "MOV_MALA_DIRETA";
    d.registro.detalhes = {"MOV_IT_MALA_DIRETA"};
    // Name, phone and address are read from CAD_PESSOA each time, not from the line. The outer
    // join keeps a line whose person is gone, with those columns null, instead of hiding it.
    d.registro.sql_detalhes = {
        "SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.CLIENTE, CL.NOME NOME_CLIENTE, CL.FONE_01 FONE_CLIENTE, "
        "CL.EMAIL EMAIL_CLIENTE, I.EMAIL_ENVIADO FROM MOV_IT_MALA_DIRETA I "
        "LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = I.CLIENTE) "
        "WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY SEQ"};
    d.registro.numero_gerador = true;
    d.titulo = QStringLiteral("Emissão da Mala Direta...");
    d.rotulo_numero = QStringLiteral("Numero");
    d.cabecalho = {
        ui::edit("edtdescricao", QStringLiteral("Descrição da Mala Direta"), "DESCRICAO", 407).maiusculas().obrigatorio().maximo(100),
        ui::edit("edtemissao", QStringLiteral("Emissão"), "EMISSAO", 90).comFormato({{}, {}, QStringLiteral("##/##/####")}),
        ui::edit("edtstatus", QStringLiteral("Situação"), "STATUS", 90),
        ui::edit("edtassunto", QStringLiteral("Assunto do Email da Mala Direta"), "ASSUNTO", 407).maximo(50),
        ui::edit("edtarquivo_anexo", QStringLiteral("Arquivo a ser vinculado à Mala Direta"), "ARQUIVO_ANEXO", 407),
        ui::memo("metexto_corpo_email", QStringLiteral("Texto exibido no Corpo do Email da Mala Direta"),
                 "TEXTO_CORPO_EMAIL", 407, 80),
    };
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbmala_direta");
    g.colunas = {{"CLIENTE", QStringLiteral("Cadastro")},
                 {"SEQ", QStringLiteral("Seq"), {}, true},
                 {"NOME_CLIENTE", QStringLiteral("Razão Social / Nome"), {}, true},
                 {"FONE_CLIENTE", QStringLiteral("Fone"), {}, true},
                 {"EMAIL_CLIENTE", QStringLiteral("Email"), {}, true},
                 {"EMAIL_ENVIADO", QStringLiteral("Enviado"), {}, true}};
    // Only the person's code is typed: any other column hands over to it.
    g.salto = [](int) { return 0; };
    g.registro = {{0, f3}};
    g.consulta = {{0, f4}};
    g.pergunta_exclusao = [](db::ClientDataSet& l) {
        return QStringLiteral("Desejas Realmente Excluir ") + l.fieldByName("NOME_CLIENTE").asString() +
               QStringLiteral(" da Mala Direta ?");
    };
    d.grades = {g};
    d.item = QStringLiteral("Mala Direta");
    d.pergunta_inclusao = QStringLiteral("Desejas Sair sem Gravar a Mala Direta ?");
    d.pergunta_alteracao = QStringLiteral("Desejas Sair sem Gravar as Alterações da Mala Direta ?");
    return d;
}

class Tfrmmov_mala_direta : public forms::JanelaMovimento {
public:
    // The two lambdas capture `this` as arguments to the base constructor, before the derived part
    // exists, so they may only be called once the window is built.
    explicit Tfrmmov_mala_direta(QWidget* pai)
        : forms::JanelaMovimento(declaracao_mala_direta([this] { cadastraPessoa(); }, [this] { consultaPessoa(); }), pai) {
        controle(QStringLiteral("edtstatus"))->setEnabled(false);
        defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, cabecalho()); });
        defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cabecalho()); }, Qt::ControlModifier);
        static_cast<QLineEdit*>(controle(QStringLiteral("edtarquivo_anexo")))->setReadOnly(true);
        auto& linhas = registro().detalhe(0);
        // A code typed fills the person's name, phone and address; they are read again at the post.
        linhas.afterOpen = [this](db::ClientDataSet& l) {
            l.fieldByName("CLIENTE").onChange = [this, &l](db::Field&) { lePessoa(l); };
        };
        linhas.beforePost = [this](db::ClientDataSet& l) { lePessoa(l); };
        // The capture copies the handler already in place before it is replaced, and the new one
        // calls it first; without that, its settings for a new line would be lost.
        linhas.onNewRecord = [this, antes = linhas.onNewRecord](db::ClientDataSet& l) {
            if (antes) {
                antes(l);
            }
            l.fieldByName("SEQ").setValue(grade(0).proximaSequencia());
            l.fieldByName("EMAIL_ENVIADO").setValue(QStringLiteral("Não"));
        };
        // A line whose person does not exist does not stay.
        linhas.afterPost = [](db::ClientDataSet& l) {
            if (l.fieldByName("NOME_CLIENTE").isNull()) {
                l.deleteRecord();
            }
        };
        grade(0).numeraPor("SEQ");

        // The cast relies on the base class having given the window a QVBoxLayout. Inserting at
        // count() - 1 places the attachment button, and later the filter box, just before the
        // layout's last item; the action buttons are added after that item.
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        auto* anexo = new QToolButton(this);
        anexo->setObjectName(QStringLiteral("sbarquivo_anexo"));
        anexo->setToolTip(QStringLiteral("Consulta"));
        anexo->setText(QStringLiteral("..."));
        connect(anexo, &QToolButton::clicked, this, [this] { executa([this] { escolheAnexo(); }); });
        layout->insertWidget(layout->count() - 1, anexo);

        auto* grupo = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        auto* g = new QGridLayout(grupo);
        // Builds one filter row: a check box and, hidden until it is ticked, the code, its lookup
        // button and the name. Object names derive from the code's: "edtcidade" gives "sbcidade"
        // and "edtnome_cidade". f is taken by value, and its widget pointers must be filled before
        // it is stored.
        const auto filtro = [this, g](int linha, const char* caixa, const QString& rotulo, const char* codigo,
                                      FiltroCodigo f) {
            auto* c = new QCheckBox(rotulo, this);
            c->setObjectName(QLatin1String(caixa));
            auto* partes = new QWidget(this);
            auto* h = new QHBoxLayout(partes);
            h->setContentsMargins(0, 0, 0, 0);
            f.codigo = new QLineEdit(partes);
            f.codigo->setObjectName(QLatin1String(codigo));
            // At most nine digits, so the largest entry, 999999999, still fits an int.
            f.codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), f.codigo));
            f.codigo->setFixedWidth(80);
            f.botao = new QToolButton(partes);
            f.botao->setObjectName(QStringLiteral("sb") + QLatin1String(codigo).mid(3));
            f.botao->setToolTip(QStringLiteral("Consulta"));
            f.botao->setText(QStringLiteral("..."));
            f.nome = new QLineEdit(partes);
            f.nome->setObjectName(QStringLiteral("edtnome_") + QLatin1String(codigo).mid(3));
            f.nome->setReadOnly(true);
            f.nome->setFocusPolicy(Qt::NoFocus);
            h->addWidget(f.codigo);
            h->addWidget(f.botao);
            h->addWidget(f.nome);
            partes->hide();
            g->addWidget(c, linha, 0);
            g->addWidget(partes, linha, 1, 1, 2);
            // Unticking hides the code without clearing it; the filter is off all the same,
            // because btnfiltrarClick goes by the box.
            connect(c, &QCheckBox::toggled, partes, [partes, f](bool marcado) {
                partes->setVisible(marcado);
                if (marcado) {
                    f.codigo->setFocus();
                }
            });
            // The handlers keep an index and not a reference, because a later push_back may move
            // the vector's elements.
            const std::size_t i = filtros_.size();
            filtros_.push_back(f);
            connect(f.codigo, &QLineEdit::editingFinished, this, [this, i] { executa([this, i] { saiCodigo(i); }); });
            connect(f.botao, &QToolButton::clicked, this, [this, i] { executa([this, i] { consultaCodigo(i); }); });
            f.codigo->installEventFilter(this);
            return c;
        };
        // The city and business line queries return a constant '2' so that they pass leCodigo's
        // role test. The agreement query returns the person's own TIPO_CONVENIO, and its closing
        // true narrows the lookup to agreements.
        cbcidade_ = filtro(0, "cbcidade", QStringLiteral("Cidade"), "edtcidade",
                           {"SELECT NOME, '2' FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO", QStringLiteral("frmcad_cidade"),
                            QStringLiteral("frmcons_cidade")});
        cbramo_ = filtro(1, "cbramo_atividade", QStringLiteral("Ramo de Atividade"), "edtramo_atividade",
                         {"SELECT DESCRICAO, '2' FROM CAD_RAMO_ATIVIDADE WHERE CADASTRO = :CADASTRO",
                          QStringLiteral("frmcad_ramo_atividade"), QStringLiteral("frmcons_ramo_atividade")});
        cbconvenio_ = filtro(2, "cbconvenio", QStringLiteral("Convênio"), "edtconvenio",
                             {"SELECT NOME, TIPO_CONVENIO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
                              QStringLiteral("frmcad_pessoa"), QStringLiteral("frmcons_pessoa"), true});
        for (int i = 0; i < 6; ++i) {
            tipos_[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf8(kRotulosTipo[i]), this);
            tipos_[static_cast<size_t>(i)]->setObjectName(QLatin1String(kCaixasTipo[i]));
            // The kinds stand three to a row below the three filters: i = 4 lands in row 4, column
            // 1.
            g->addWidget(tipos_[static_cast<size_t>(i)], 3 + i / 3, i % 3);
        }
        // Business line and agreement filters are customers' only.
        connect(tipos_[0], &QCheckBox::toggled, this, [this](bool cliente) {
            // The box is unticked as well as disabled because isChecked stays true on a disabled
            // box, and btnfiltrarClick would still apply the filter.
            for (QCheckBox* c : {cbramo_, cbconvenio_}) {
                if (!cliente) {
                    c->setChecked(false);
                }
                c->setEnabled(cliente);
            }
        });
        auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), this);
        filtrar->setObjectName(QStringLiteral("btnfiltrar"));
        // Push buttons in a QDialog are auto-default, so without this Enter in a field could press
        // Filtrar.
        filtrar->setAutoDefault(false);
        g->addWidget(filtrar, 5, 0);
        connect(filtrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });
        layout->insertWidget(layout->count() - 1, grupo);

        auto* botoes = new QHBoxLayout;
        btnexcluir_ = botao_acao(this, botoes, "btnexcluir", QStringLiteral("Excluir"), [this] { btnexcluirClick(); });
        botao_acao(this, botoes, "btnimprimir", QStringLiteral("&Imprimir"), [this] { btnimprimirClick(); });
        btnemail_ = botao_acao(this, botoes, "btnemail", QStringLiteral("E-mail"), [this] { btnemailClick(); });
        layout->addLayout(botoes);
        resetaFiltros();
    }

    // People found are added to the lines already in the grid; nothing is emptied first.
    void btnfiltrarClick() {
        if (!emEdicao() || !mostra_confirmacao(QStringLiteral("Deseja Carregar os Registros na Emissão da Mala Direta ?"))) {
            return;
        }
        FiltroMalaDireta f;
        for (size_t i = 0; i < 6; ++i) {
            f.tipos[i] = tipos_[i]->isChecked();
        }
        f.cidade = cbcidade_->isChecked();
        f.ramo_atividade = cbramo_->isChecked();
        f.convenio = cbconvenio_->isChecked();
        db::Statement st(dm->Firebird, monta_filtro_mala_direta(f));
        const auto codigo = [this](const char* nome) {
            // The leading zero makes an empty code read as 0, so a ticked filter without a code
            // searches for code 0 and is not skipped.
            return (QStringLiteral("0") + static_cast<QLineEdit*>(controle(QLatin1String(nome)))->text().trimmed()).toInt();
        };
        // A parameter exists in the SQL only when its filter was ticked, so these tests must match
        // those in monta_filtro_mala_direta.
        if (f.ramo_atividade) {
            st.param("RAMO_ATIVIDADE") = codigo("edtramo_atividade");
        }
        if (f.cidade) {
            st.param("CIDADE") = codigo("edtcidade");
        }
        if (f.convenio) {
            st.param("CONVENIO") = codigo("edtconvenio");
        }
        st.execute();
        auto& linhas = registro().detalhe(0);
        // Gives up a line still being typed, so that the appends below do not carry it into the
        // list.
        linhas.cancel();
        while (st.next()) {
            linhas.append();
            // Only the code is set here; lePessoa fills the rest before the post, which costs at
            // least one more query per person.
            linhas.fieldByName("CLIENTE").setValue(st.fieldByName("CADASTRO"));
            linhas.post();
        }
    }

    void btnimprimirClick() {
        // An enabled save button stands for a record open for change. The save then reaches
        // etapaImpressao through aposGravar, so this method returns, or the question would come
        // twice.
        if (controle(QStringLiteral("btngravar"))->isEnabled()) {
            // Pressed while the record is open for change: the save prints (and asks to send).
            controle(QStringLiteral("btngravar"))->setFocus();
            btngravarClick();
            return;
        }
        etapaImpressao();
    }

    void btnemailClick() {
        if (controle(QStringLiteral("btngravar"))->isEnabled()) {
            // Pressed while the record is open for change: the record is saved first.
            controle(QStringLiteral("btngravar"))->setFocus();
            // Saving passes through aposGravar, so the question about printing comes before the
            // one about sending, even though E-mail was pressed.
            btngravarClick();
            return;
        }
        etapaEmail();
    }

    void btnexcluirClick() {
        exclui_gravado(QStringLiteral("Desejas Realmente Excluir o Lançamento da Mala Direta"), "DESCRICAO",
                       QStringLiteral("Mala Direta"));
    }

protected:
    void novoRegistro() override {
        cabecalho().fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
        resetaFiltros();
    }
    // Abort is what stops the save. The message and the focus come before it, so the user lands on
    // the control to correct.
    void valida() override {
        if (verifica_campo_nao_informado(cabecalho().fieldByName("DESCRICAO").asString(),
                                         QStringLiteral("Descrição da Mala Direta"))) {
            controle(QStringLiteral("edtdescricao"))->setFocus();
            throw Abort();
        }
        // A path stored earlier, or written by other means, is checked like a chosen one.
        const QString anexo = cabecalho().fieldByName("ARQUIVO_ANEXO").asString().trimmed();
        if (!anexo.isEmpty()) {
            if (const QString problema = problema_anexo_mala_direta(anexo); !problema.isEmpty()) {
                mostra_mensagem(problema);
                controle(QStringLiteral("edtarquivo_anexo"))->setFocus();
                throw Abort();
            }
        }
    }
    // Number and line count are kept for both stages. The order matters: etapaEmail sets
    // numeroGravado_ back to 0, so etapaImpressao has to run first to find it.
    void aposGravar() override {
        numeroGravado_ = registro().numero();
        linhasGravadas_ = registro().detalhe(0).recordCount();
        etapaImpressao();
        etapaEmail();
    }

    // F3 opens the registration screen and F4 the lookup of the code field that received the key.
    // Returning true consumes the key, so it does not also reach the window's general handling.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            for (std::size_t i = 0; i < filtros_.size(); ++i) {
                if (alvo == filtros_[i].codigo && (tecla == Qt::Key_F3 || tecla == Qt::Key_F4)) {
                    executa([this, i, tecla] {
                        if (tecla == Qt::Key_F4) {
                            consultaCodigo(i);
                        } else {
                            abreTela(filtros_[i].tela_cadastro, this);
                        }
                    });
                    return true;
                }
            }
        }
        return forms::JanelaMovimento::eventFilter(alvo, evento);
    }

private:
    // A filter's code (city, business line, agreement) with its lookup and the name it brings.
    struct FiltroCodigo {
        const char* sql;  // the name and the role that must be "2" (always "2" but for agreements)
        QString tela_cadastro;
        QString tela_consulta;
        bool convenio = false;
        QLineEdit* codigo = nullptr;
        QLineEdit* nome = nullptr;
        QToolButton* botao = nullptr;
    };
    // The code typed or chosen: its name, or both emptied when there is none (or, for an
    // agreement, when the person is not one).
    void leCodigo(std::size_t i, int codigo) {
        // There are three outcomes. A code that is found shows its number and name; one that is
        // not found, or is below 1, empties both without a message; a name whose role is not "2"
        // empties both and says so. A code below 1 runs no query.
        FiltroCodigo& f = filtros_[i];
        QString nome, papel;
        if (codigo > 0) {
            db::Statement st(dm->Firebird, f.sql);
            st.param("CADASTRO") = codigo;
            st.execute();
            if (st.next()) {
                nome = st.field(0).asString();
                papel = st.field(1).asString();
            }
        }
        if (!nome.isEmpty() && papel != QLatin1String("2")) {
            f.codigo->clear();
            f.nome->clear();
            mostra_mensagem(nome + QStringLiteral(" não está configurado como Convênio. Verifique..."));
            return;
        }
        f.codigo->setText(nome.isEmpty() ? QString() : QString::number(codigo));
        f.nome->setText(nome);
    }
    void saiCodigo(std::size_t i) {
        // Only typing sets isModified, since setText clears it, so leaving an untouched field
        // costs no query. The flag is cleared before the lookup because editingFinished can fire
        // again, for Enter and then for the loss of focus, and would repeat the message.
        if (filtros_[i].codigo->isModified()) {
            filtros_[i].codigo->setModified(false);
            leCodigo(i, (QStringLiteral("0") + filtros_[i].codigo->text()).toInt());
        }
    }
    void consultaCodigo(std::size_t i) {
        if (!emEdicao()) {
            return;
        }
        // Globals steer the lookup window: texto_retorno takes the search text in, and
        // codigo_retorno brings the answer back. Zeroing the code first is what lets a window
        // closed without a choice be recognised.
        texto_retorno = filtros_[i].nome->text();
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        if (filtros_[i].convenio) {
            // consultaPessoa turns these same flags on, so all six are set here; one left over
            // would widen the list beyond agreements.
            consulta_clientes = consulta_fornecedores = consulta_vendedores = false;
            consulta_funcionarios = consulta_transportadoras = false;
            consulta_convenios = true;
        }
        abreTela(filtros_[i].tela_consulta, this);
        if (codigo_retorno > 0) {
            leCodigo(i, codigo_retorno);
        }
    }
    // F3 in the lines: a new person in the person registration.
    void cadastraPessoa() {
        cliente_selecionado = fornecedor_selecionado = 0;
        cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = false;
        abreTela(QStringLiteral("frmcad_pessoa"), this);
    }
    // F4 in the lines: any kind of person, searched from the line's name; the chosen one fills it.
    void consultaPessoa() {
        auto& l = registro().detalhe(0);
        texto_retorno = l.active() && !l.isEmpty() ? l.fieldByName("NOME_CLIENTE").asString() : QString();
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        consulta_clientes = consulta_fornecedores = consulta_vendedores = true;
        consulta_funcionarios = consulta_transportadoras = consulta_convenios = true;
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        if (codigo_retorno < 1) {
            return;
        }
        // A line has to be ready for writing before CLIENTE is set. Name, phone and address then
        // follow through lePessoa.
        linha_para_preencher(l);
        l.fieldByName("CLIENTE").setValue(codigo_retorno);
    }
    // Runs when the code changes and again before each post. A null code is looked up as 0, and
    // when nobody is found the three fields become null, the sign by which afterPost deletes the
    // line.
    void lePessoa(db::ClientDataSet& l) {
        db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME, FONE_01, EMAIL, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = l.fieldByName("CLIENTE").value().isNull() ? 0 : l.fieldByName("CLIENTE").asInteger();
        st.execute();
        const bool achou = st.next();
        l.fieldByName("NOME_CLIENTE").setValue(achou ? st.fieldByName("NOME") : db::Value());
        l.fieldByName("FONE_CLIENTE").setValue(achou ? st.fieldByName("FONE_01") : db::Value());
        l.fieldByName("EMAIL_CLIENTE").setValue(achou ? st.fieldByName("EMAIL") : db::Value());
    }
    // The lines as stored, with each person's name, phone and address.
    void etapaImpressao() {
        if (!mostra_confirmacao(QStringLiteral("Desejas imprimir a lista da Mala Direta?"))) {
            return;
        }
        // After a save numeroGravado_ gives the number. From the button alone it is 0, and then
        // the open record must be in the Gravado state; a record that is not gets the message and
        // the window is cleared.
        const int numero = numeroGravado_ > 0 ? numeroGravado_ : registro().numero();
        if (numero < 1 || (numeroGravado_ == 0 && registro().estado() != forms::RegistroMovimento::Estado::Gravado)) {
            mostra_mensagem(QStringLiteral("Mala Direta não Informada ou Inexistente. Verifique..."));
            btnlimparClick();
            return;
        }
        titulo_relatorio = QStringLiteral("Mala Direta Nº %1").arg(numero);
        // The labels, complements and values are parallel texts with one entry per carriage
        // return. Each has a single entry here, so a filter line added to one needs its entry in
        // all three.
        rotulos_filtro_relatorio = QStringLiteral("DATA DA EMISSÃO ==>\r");
        complemento_filtro_relatorio = QStringLiteral(" \r");
        valores_filtro_relatorio = cabecalho().fieldByName("EMISSAO").asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                                   QLatin1Char('\r');
        imprime_lista(this, registro().detalhe(0),
                      {{QStringLiteral("Seq"), "SEQ", 35, report::Align::Right},
                       {QStringLiteral("Cliente"), "CLIENTE", 50, report::Align::Right},
                       {QStringLiteral("Razão Social / Nome do Cliente"), "NOME_CLIENTE", 200},
                       {QStringLiteral("Fone"), "FONE_CLIENTE", 75},
                       {QStringLiteral("Email"), "EMAIL_CLIENTE", 300},
                       {QStringLiteral("Enviado"), "EMAIL_ENVIADO", 50}},
                      [](report::Report& r) {
                          r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text.clear();
                      },
                      QStringLiteral("Filtrando os Dados. Aguarde..."));
    }
    void etapaEmail() {
        // Uses the saved number and count after a save, and the open record when the button was
        // pressed alone. numeroGravado_ is reset before any question or return, so a later press
        // does not take up the earlier record again.
        const bool gravado = numeroGravado_ > 0;
        const int numero = gravado ? numeroGravado_ : registro().numero();
        const int quantidade = gravado ? linhasGravadas_ : registro().detalhe(0).recordCount();
        numeroGravado_ = 0;
        // A port of 0 counts as e-mail not configured and ends in the same message as an empty
        // list.
        if (quantidade > 0 && dm->qryempresa.fieldByName("EMAIL_PORTA_SAIDA").asInteger() != 0) {
            if (mostra_confirmacao(QStringLiteral("Deseja Enviar o Email para os Clientes da Mala Direta ?")) && frmmenu) {
                frmmenu->inicia_envio_mala_direta(numero, quantidade);
            }
            return;
        }
        mostra_mensagem(QStringLiteral(
            "Não existem destinatários válidos ou as Configurações do Email estão incorretas. Verifique..."));
    }
    void escolheAnexo() {
        if (!emEdicao()) {
            return;
        }
        const QString arquivo = ui::messageDriver().chooseFile(QStringLiteral("Todos os arquivos|*"));
        // An empty answer, like a refused file further down, leaves the path already in the record
        // as it was.
        if (arquivo.isEmpty()) {
            return;
        }
        if (const QString problema = problema_anexo_mala_direta(arquivo); !problema.isEmpty()) {
            mostra_mensagem(problema);
            return;
        }
        cabecalho().fieldByName("ARQUIVO_ANEXO").setValue(arquivo);
    }
    void resetaFiltros() {
        for (QCheckBox* c : {cbcidade_, cbramo_, cbconvenio_}) {
            c->setChecked(false);
        }
        // Ticking the customer box fires its toggle handler if it was off, which enables business
        // line and agreement again; both stay unticked from the loop above.
        for (size_t i = 0; i < 6; ++i) {
            tipos_[i]->setChecked(i == 0);
        }
    }

    // Holds city, business line and agreement in the order the constructor adds them; the
    // handlers' indices depend on that order.
    std::vector<FiltroCodigo> filtros_;
    QCheckBox* cbcidade_ = nullptr;
    QCheckBox* cbramo_ = nullptr;
    QCheckBox* cbconvenio_ = nullptr;
    std::array<QCheckBox*, 6> tipos_{};
    QPushButton* btnexcluir_ = nullptr;
    QPushButton* btnemail_ = nullptr;
    // 0 tells both stages to work on the open record. aposGravar fills it, etapaEmail empties it,
    // and linhasGravadas_ counts only while it is above 0.
    int numeroGravado_ = 0;
    int linhasGravadas_ = 0;
};

}  // namespace

std::unique_ptr<QDialog> cria_mov_mala_direta(QWidget* pai) {
    return std::make_unique<Tfrmmov_mala_direta>(pai);
}

}  // namespace zx::printing
