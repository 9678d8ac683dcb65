/*
 * Shows and runs the window that records a stock count and applies it to the products. Its lines
 * are typed in the grid or read from the collector's file, which is checked in full, appended to
 * the grid and saved at once. The update then writes the stock sums and the status "Atualizado" in
 * one transaction, and any failure rolls back and returns the status to "Pendente". The base
 * window does the saving and calls back valida() and aposGravar(); the latter sets the flag that
 * tells whether a save went through. Child windows exchange data with this one through global
 * variables, which are set again after they close.
 */
#include "registrations/produtos/coletor_janela.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/campo_funcionario.h"
#include "forms/estado_consulta.h"
#include "forms/janela_movimento.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/message_driver.h"
#include "registrations/produtos/coletor_estoque.h"

#include <QDate>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zx::produtos {
namespace {

// One name serves the window's registration, its record declaration and the loading of its rights,
// so the three cannot drift apart.
const QString kTelaColetor = QStringLiteral("frmmov_atualizacao_estoque");

// `consultaProduto` and `cadastroProduto`: F4 (or the column's button) and F3 in "Produto".
forms::DeclaracaoJanelaMovimento declaracao_atualizacao(std::function<void()> consultaProduto,
                                                        std::function<void()> cadastroProduto) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaColetor;
    d.registro.tabela = "MOV_ATUALIZACAO_ESTOQUE";
    d.registro.detalhes = {"MOV_IT_ATUALIZACAO_ESTOQUE"};
    // The description comes from the product table and not from the item row. The outer join keeps
    // a line whose product was deleted, with no description.
    d.registro.sql_detalhes = {
        "SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.PRODUTO, CAST(P.DESCRICAO AS VARCHAR(120)) AS DESCRICAO_PRODUTO, "
        "I.QUANTIDADE FROM MOV_IT_ATUALIZACAO_ESTOQUE I "
        "LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO) "
        "WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.SEQ"};
    d.registro.numero_gerador = true;
    d.titulo = QStringLiteral("Atualização do Estoque (Coletor de Dados)");
    d.cabecalho = {
        ui::edit("edtfuncionario", QStringLiteral("Funcionário"), "FUNCIONARIO", 80).obrigatorio(),
        ui::edit("edtdata", QStringLiteral("Data"), "DATA", 90).obrigatorio(),
        ui::edit("edtcaminho_arquivo", QStringLiteral("Arquivo do Coletor de Dados"), "CAMINHO_ARQUIVO", 407)
            .obrigatorio()
            .maximo(300),
    };
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbitens");
    g.colunas = {{"PRODUTO", QStringLiteral("Produto")},
                 {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
                 {"QUANTIDADE", QStringLiteral("Quantidade")}};
    g.decimais = {2};
    // Column 1, the description, is passed over: the cursor goes from the product straight to the
    // quantity in column 2.
    g.salto = [](int coluna) { return coluna == 1 ? 2 : coluna; };
    // Index 0 is the "Produto" column, the first in `colunas`.
    g.consulta[0] = std::move(consultaProduto);
    g.registro[0] = std::move(cadastroProduto);
    g.pergunta_exclusao = [](db::ClientDataSet& l) {
        return QStringLiteral("Deseja realmente excluir o produto ") + l.fieldByName("DESCRICAO_PRODUTO").asString() +
               QStringLiteral(" da Atualização do Estoque?");
    };
    d.grades = {g};
    d.item = QStringLiteral("Nº da Atualização do Estoque");
    d.pergunta_inclusao = QStringLiteral(
        "O sistema detectou que a atualização do estoque não foi salva.\n\n"
        "Deseja realmente sair da tela e desfazer a inclusão?");
    d.pergunta_alteracao = QStringLiteral(
        "O sistema detectou que os dados da atualização do estoque foram alterados.\n\n"
        "Deseja realmente sair da tela e desfazer as alterações?");
    return d;
}

// What the grid needs to know of a product. With `existe` false the other members keep their
// defaults.
struct ProdutoLido {
    bool existe = false;
    QString descricao;
    bool fracionaria = false;
};

// Looks the code up within the current company. It is called when a code is typed and again when
// the line is posted, so the check also covers products set by the lookup. Only "2" in the unit's
// column allows fractions, as in localiza_itens_coletor().
ProdutoLido le_produto_coletor(int codigo) {
    ProdutoLido p;
    db::Statement st(dm->Firebird,
                     "SELECT P.DESCRICAO, U.PERMITE_QUANTIDADE_FRACIONARIA FROM CAD_PRODUTO P "
                     "LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON (U.EMPRESA = P.EMPRESA AND U.CADASTRO = P.UNIDADE) "
                     "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (st.next()) {
        p.existe = true;
        p.descricao = st.field(0).asString();
        p.fracionaria = st.field(1).asString() == QLatin1String("2");
    }
    return p;
}

// The count's window, built on the generic movement window. It adds the status label, the
// employee's row, the file button and the update and delete buttons, and hooks its own checks into
// the item dataset's events.
class Tfrmmov_atualizacao_estoque : public forms::JanelaMovimento {
public:
    // The two lambdas capture `this` before the base class is built, so they may run only after
    // construction, when the user asks for a lookup or the product's registration.
    explicit Tfrmmov_atualizacao_estoque(QWidget* pai)
        : forms::JanelaMovimento(declaracao_atualizacao([this] { consultaProduto(); },
                                                        [this] {
                                                            produto_selecionado = 0;
                                                            abreFilha(QStringLiteral("frmcad_produto"));
                                                        }),
                                 pai) {
        // Relies on the base window's layout: a vertical box whose first item is a horizontal row
        // and whose last item is the button row. A change there breaks these casts and the fixed
        // positions used below.
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        lblstatus_ = new QLabel(this);
        lblstatus_->setObjectName(QStringLiteral("lblstatus"));
        QFont f = lblstatus_->font();
        f.setPointSize(16);
        f.setBold(true);
        lblstatus_->setFont(f);
        static_cast<QHBoxLayout*>(layout->itemAt(0)->layout())->addWidget(lblstatus_);

        auto* btnarquivo = new QToolButton(this);
        btnarquivo->setObjectName(QStringLiteral("btnarquivo"));
        btnarquivo->setText(QStringLiteral("..."));
        // Without focus the button leaves the cursor in the current field when clicked.
        btnarquivo->setFocusPolicy(Qt::NoFocus);
        // The employee's row is later inserted at this same position 2, which pushes this button
        // down to 3.
        layout->insertWidget(2, btnarquivo);
        connect(btnarquivo, &QToolButton::clicked, this, [this] { executa([this] { escolheArquivo(); }); });
        if (auto* campo = qobject_cast<QLineEdit*>(controle(QStringLiteral("edtcaminho_arquivo")))) {
            campo->setReadOnly(true);  // filled by the file dialog only
        }
        // Covers only the two header fields; the grid's product column gets its lookup from the
        // declaration. The file field is read-only but still takes the focus, so the key works
        // there.
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == controle(QStringLiteral("edtcaminho_arquivo"))) {
                escolheArquivo();
            } else if (focusWidget() == controle(QStringLiteral("edtfuncionario"))) {
                funcionario_->consulta();
            }
        });
        // The grid keeps F2 to itself otherwise.
        defineTecla(Qt::Key_F2, [this] { abreFilha(QStringLiteral("frmcons_produto_individual")); });

        // The employee's lookup button and name beside the code.
        auto* linhaFuncionario = new QHBoxLayout;
        auto* sbfuncionario = new QToolButton(this);
        sbfuncionario->setObjectName(QStringLiteral("sbfuncionario"));
        sbfuncionario->setText(QStringLiteral("..."));
        sbfuncionario->setToolTip(QStringLiteral("Consulta"));
        sbfuncionario->setFocusPolicy(Qt::NoFocus);
        auto* nome = new QLineEdit(this);
        nome->setObjectName(QStringLiteral("edtnome_funcionario"));
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        linhaFuncionario->addWidget(new QLabel(QStringLiteral("Nome do Funcionário"), this));
        linhaFuncionario->addWidget(sbfuncionario);
        linhaFuncionario->addWidget(nome, 1);
        layout->insertLayout(2, linhaFuncionario);
        // Editing the employee depends on a condition passed as a lambda, so it is evaluated with
        // the state and rights of the moment and not with those at construction.
        funcionario_ = std::make_unique<forms::CampoFuncionario>(
            this, qobject_cast<QLineEdit*>(controle(QStringLiteral("edtfuncionario"))), sbfuncionario, nome,
            registro().cabecalho(), "FUNCIONARIO", [this] { return emEdicao() && permite_gravar_tela; }, false);

        btnatualizar_ = new QPushButton(QStringLiteral("Atualizar Estoque"), this);
        btnatualizar_->setObjectName(QStringLiteral("btnatualizar_estoque"));
        // In a dialog, Qt makes push buttons auto-default, so Enter could press this one and start
        // a stock update.
        btnatualizar_->setAutoDefault(false);
        btnexcluir_ = new QPushButton(QStringLiteral("Excluir"), this);
        btnexcluir_->setObjectName(QStringLiteral("btnexcluir"));
        btnexcluir_->setAutoDefault(false);
        // Taken as the last item, so it must be read after the insertions above, which shift the
        // positions. The buttons then go in at 2 and 3, side by side.
        auto* botoes = static_cast<QHBoxLayout*>(layout->itemAt(layout->count() - 1)->layout());
        botoes->insertWidget(2, btnatualizar_);
        botoes->insertWidget(3, btnexcluir_);
        connect(btnatualizar_, &QPushButton::clicked, this, [this] { executa([this] { btnatualizar_estoqueClick(); }); });
        connect(btnexcluir_, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });

        db::ClientDataSet& itens = registro().detalhe(0);
        // The product column's typing handler goes on the fields of every opening.
        const auto instala = [this](db::ClientDataSet& l) {
            if (db::Field* f = l.findField("PRODUTO")) {
                f->onSetText = [this](db::Field&, const QString& t) { produtoDigitado(t); };
            }
        };
        // The handler already installed is kept inside the new one and runs first, so the base
        // window's own work at opening is not lost.
        itens.afterOpen = [anterior = std::move(itens.afterOpen), instala](db::ClientDataSet& l) {
            if (anterior) {
                anterior(l);
            }
            instala(l);
        };
        // A dataset opened before this point will not fire afterOpen for that opening, so its
        // fields get the handler here.
        if (itens.active()) {
            instala(itens);
        }
        // These two events work as a pair: validaItem() lets a line with an unknown product
        // through with code 0, and afterPost then deletes it. Changing one without the other would
        // leave lines with product 0.
        itens.beforePost = [this](db::ClientDataSet& l) { validaItem(l); };
        itens.afterPost = [](db::ClientDataSet& l) {
            // A line whose product is gone is dropped as soon as it is posted.
            if (l.fieldByName("PRODUTO").asInteger() == 0) {
                l.deleteRecord();
            }
        };
        // Uses the label and `funcionario_`, so it is installed after both exist. It refreshes
        // what is shown beside the fields whenever the header moves to another record.
        registro().cabecalho().afterScroll = [this](db::ClientDataSet&) {
            mostraStatus();
            funcionario_->mostraNome();
        };
    }

    // The collector file at `caminho` read into the items of the record being typed and saved.
    void carregaArquivo(const QString& caminho) {
        // Tested here as well as in escolheArquivo(), since this method is public and can be
        // called without the dialog.
        if (!emEdicao()) {
            return;
        }
        std::vector<ItemColetor> itens;
        inicia_barra_progresso(0, QStringLiteral("Carregando produtos"), true);
        try {
            // The file is read and matched completely before the record is touched, so a bad line
            // leaves the header and the items as they were.
            itens = localiza_itens_coletor(dm->Firebird, empresa_atual, le_arquivo_coletor(caminho));
        } catch (const ErroColetor& e) {
            finaliza_barra_progresso();
            mostra_mensagem(e.mensagem());
            throw Abort();
        }
        finaliza_barra_progresso();
        db::ClientDataSet& cab = cabecalho();
        if (cab.state() != db::ClientDataSet::State::Edit && cab.state() != db::ClientDataSet::State::Insert) {
            cab.edit();
        }
        // Set before the test for an empty list: when no barcode is known the path stays in the
        // header, but nothing is appended or saved.
        cab.fieldByName("CAMINHO_ARQUIVO").setValue(caminho);
        if (itens.empty()) {
            mostra_mensagem(QStringLiteral("Nenhum produto foi localizado no sistema. Verifique..."));
            return;
        }
        db::ClientDataSet& linhas = registro().detalhe(0);
        // Drops a row still being typed, so that it is not posted by the first append below.
        linhas.cancel();
        // Numbering goes on from the lines already there, so a second file adds to the first.
        // Repeated products stay as separate lines and are summed only by the stock update.
        int seq = grade(0).proximaSequencia();
        // Lines read from the file are known products with quantities already checked.
        auto antes = std::move(linhas.beforePost);
        auto depois = std::move(linhas.afterPost);
        linhas.beforePost = nullptr;
        linhas.afterPost = nullptr;
        {
            // The grid reads the rows once at the end, not row by row.
            const auto fonte = ui::FonteDados::de(linhas);
            // Lives until the end of this block, which must close before avisaMudanca() below, the
            // one notice that makes the grid read the rows.
            ui::FonteDados::Silencio quieto(*fonte);
            for (const ItemColetor& it : itens) {
                linhas.append();  // silent: the key is set here, not by the family's new-row handler
                linhas.fieldByName("EMPRESA").setValue(cab.fieldByName("EMPRESA").value());
                linhas.fieldByName("NUMERO").setValue(cab.fieldByName("NUMERO").value());
                linhas.fieldByName("SEQ").setValue(seq++);
                linhas.fieldByName("PRODUTO").setValue(it.produto);
                linhas.fieldByName("DESCRICAO_PRODUTO").setValue(it.descricao);
                linhas.fieldByName("QUANTIDADE").setValue(it.quantidade);
                linhas.post();
            }
        }
        linhas.beforePost = std::move(antes);
        linhas.afterPost = std::move(depois);
        linhas.first();
        ui::FonteDados::avisaMudanca(linhas);
        // Saved at once through the same path as the button, valida() included, so a missing
        // employee or date still stops here with the lines already in the grid.
        grava();
    }

protected:
    // A new record starts with today's date and as "Pendente"; only the stock update turns it into
    // "Atualizado".
    void novoRegistro() override {
        cabecalho().fieldByName("DATA").setValue(QDate::currentDate());
        cabecalho().fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
        mostraStatus();
        btnexcluir_->setEnabled(permite_excluir_tela);
    }

    // Checks the employee, the file and then the date. Each failure ends in foca(), which throws,
    // so the user sees one message at a time and the save does not go on.
    void valida() override {
        db::ClientDataSet& cab = cabecalho();
        // Code 0 is turned into an empty text so that it counts as not informed; 15 is passed as
        // "15".
        const int funcionario = cab.fieldByName("FUNCIONARIO").asInteger();
        if (verifica_campo_nao_informado(funcionario == 0 ? QString() : QString::number(funcionario),
                                         QStringLiteral("Funcionário"))) {
            foca("edtfuncionario");
        }
        validaFuncionario(funcionario);
        if (verifica_campo_nao_informado(cab.fieldByName("CAMINHO_ARQUIVO").asString().trimmed(),
                                          QStringLiteral("Arquivo do Coletor de Dados"))) {
            foca("edtcaminho_arquivo");
        }
        if (!cab.fieldByName("DATA").asDate().isValid()) {
            mostra_mensagem(QStringLiteral("Data não informado ou inválida. Verifique..."));
            foca("edtdata");
        }
    }

    // The only place that sets the flag. grava() clears it before the click and reads it
    // afterwards, as the click itself gives no result.
    void aposGravar() override { gravou_ = true; }

private:
    // Never returns: it throws Abort even if the control is not found. Its callers depend on this
    // and have no return after the call.
    void foca(const char* nome) {
        if (QWidget* w = controle(QLatin1String(nome))) {
            w->setFocus();
        }
        throw Abort();
    }

    // Separates a code that does not exist from a person who exists but is not marked as an
    // employee, each with its own message.
    void validaFuncionario(int codigo) {
        const forms::Funcionario f = forms::le_funcionario(codigo, false);
        if (!f.existe) {
            mostra_mensagem(QStringLiteral("Funcionário não informado. Preencha o campo para poder salvar o registro..."));
            foca("edtfuncionario");
        }
        if (!f.funcionario) {
            mostra_mensagem(f.nome + QStringLiteral(" não está configurado como Funcionário. Verifique..."));
            foca("edtfuncionario");
        }
    }

    // A child window; afterwards this window's caption and rights again.
    void abreFilha(const QString& tela) {
        abreTela(tela, this);
        // The caption and the rights are globals shared by the windows, and the child may have
        // replaced them. Without these two lines this window's buttons could act on the child's
        // rights.
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaColetor);
    }

    // The product lookup: the text it hands back (a barcode of the chosen product) gives the
    // row's product, or empties it.
    void consultaProduto() {
        db::ClientDataSet& l = registro().detalhe(0);
        // Before the call this global carries the current description into the lookup; after it,
        // it holds the chosen barcode. `codigo_retorno` is zeroed first, so that 0 afterwards
        // means nothing was chosen and the row stays as it is.
        texto_retorno = l.fieldByName("DESCRICAO_PRODUTO").asString();
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        db::Statement st(dm->Firebird,
                         "SELECT B.PRODUTO, P.DESCRICAO FROM CAD_IT_PRODUTO_CODIGO_BARRA B "
                         "JOIN CAD_PRODUTO P ON (P.EMPRESA = B.EMPRESA AND P.CADASTRO = B.PRODUTO) "
                         "WHERE B.EMPRESA = :EMPRESA AND B.CODIGO_BARRA = :CODIGO_BARRA");
        st.param("EMPRESA") = empresa_atual;
        st.param("CODIGO_BARRA") = texto_retorno;
        st.execute();
        // Only a row at rest has to be opened for editing; one being inserted or edited already
        // takes the values.
        if (l.state() == db::ClientDataSet::State::Browse) {
            l.edit();
        }
        if (st.next()) {
            l.fieldByName("PRODUTO").setValue(st.field(0).asInteger());
            l.fieldByName("DESCRICAO_PRODUTO").setValue(st.field(1).asString());
            // A quantity already typed is kept when the product changes; 0 or less becomes 1, so
            // the line can be posted as it is.
            if (l.fieldByName("QUANTIDADE").asFloat() <= 0) {
                l.fieldByName("QUANTIDADE").setValue(1.0);
            }
        } else {
            // The barcode matched no product of the company. The line is emptied, and if posted
            // like this it is dropped by afterPost.
            l.fieldByName("PRODUTO").setValue(db::Value());
            l.fieldByName("DESCRICAO_PRODUTO").setValue(db::Value());
            l.fieldByName("QUANTIDADE").setValue(0.0);
        }
    }

    // A product code typed in "Produto": its description, and 1 for a quantity not above 0; an
    // unknown code empties the line.
    void produtoDigitado(const QString& texto) {
        // Runs in place of the field's plain assignment, so this method must store the code
        // itself. With 5 typed and an empty quantity, a known product 5 gives its description and
        // the quantity 1.
        const int codigo = codigo_inteiro_digitado(texto);
        db::ClientDataSet& l = registro().detalhe(0);
        const ProdutoLido p = le_produto_coletor(codigo);
        if (!p.existe) {
            l.fieldByName("PRODUTO").setValue(db::Value());
            l.fieldByName("DESCRICAO_PRODUTO").setValue(db::Value());
            l.fieldByName("QUANTIDADE").setValue(0.0);
            return;
        }
        l.fieldByName("PRODUTO").setValue(codigo);
        l.fieldByName("DESCRICAO_PRODUTO").setValue(p.descricao);
        if (!(l.fieldByName("QUANTIDADE").asFloat() > 0)) {
            l.fieldByName("QUANTIDADE").setValue(1.0);
        }
    }

    // Runs before each line typed in the grid is posted; throwing Abort keeps the line in editing.
    // Lines from the file bypass it, having been checked by localiza_itens_coletor().
    void validaItem(db::ClientDataSet& l) {
        const ProdutoLido p = le_produto_coletor(l.fieldByName("PRODUTO").asInteger());
        if (!p.existe) {
            // Product 0 marks the line for deletion in afterPost. The early return skips the
            // quantity checks, so the post goes through without a message.
            l.fieldByName("PRODUTO").setValue(0);
            l.fieldByName("QUANTIDADE").setValue(1.0);
            return;
        }
        // Read again from the product table, so the description always belongs to the code being
        // posted.
        l.fieldByName("DESCRICAO_PRODUTO").setValue(p.descricao);
        // Rounded before the tests, so 2.0004 counts as the whole number 2 and 0.0004 as 0, which
        // is refused. The rounded value is what the line stores.
        const double q = std::round(l.fieldByName("QUANTIDADE").asFloat() * 1000.0) / 1000.0;
        if (!p.fracionaria && q != std::floor(q)) {
            l.fieldByName("QUANTIDADE").setValue(0.0);
            mostra_mensagem(mensagem_quantidade_fracionaria(p.descricao));
            throw Abort();
        }
        if (q <= 0) {
            mostra_mensagem(QStringLiteral("Quantidade do produto não informada ou inválida. Verifique..."));
            throw Abort();
        }
        // Reached only by an accepted line; the refused ones have left by Abort and the dropped
        // ones by the early return.
        l.fieldByName("QUANTIDADE").setValue(q);
        registro().bloqueia();
    }

    void mostraStatus() {
        const db::ClientDataSet& cab = cabecalho();
        // With the header not open there is no status to read, and the label is emptied.
        lblstatus_->setText(const_cast<db::ClientDataSet&>(cab).active()
                                ? const_cast<db::ClientDataSet&>(cab).fieldByName("STATUS").asString()
                                : QString());
    }

    void escolheArquivo() {
        if (!emEdicao()) {
            return;
        }
        const QString caminho = ui::messageDriver().chooseFile(QStringLiteral("Arquivos de texto (*.txt)|*.txt"));
        // An empty path means no file was chosen, and the record is left alone.
        if (!caminho.isEmpty()) {
            carregaArquivo(caminho);
        }
    }

    // "Gravar" clicked; the record saved stays shown, under the number actually taken.
    void grava() {
        // Cleared first, or the result of an earlier save would be taken for this one.
        gravou_ = false;
        auto* btngravar = qobject_cast<QPushButton*>(controle(QStringLiteral("btngravar")));
        // Moves the focus out of the field or grid cell in use, as a real click would, so that its
        // editing ends before the save.
        btngravar->setFocus();
        btngravarClick();
        // When the save was refused the record stays on screen as typed and is not read again.
        if (gravou_) {
            reabre(numero_documento);
        }
    }

    void reabre(int numero) {
        auto* edtnumero = qobject_cast<QLineEdit*>(controle(QStringLiteral("edtnumero")));
        edtnumero->setText(QString::number(numero));
        // setText() clears the modified mark. It is set again so that edtnumeroExit() finds the
        // field as it would be after typing.
        edtnumero->setModified(true);
        edtnumeroExit();
        mostraStatus();
        btnexcluir_->setEnabled(permite_excluir_tela);
    }

    void btnatualizar_estoqueClick() {
        // The status written afterwards is a save: without that right nothing would happen, unsaid.
        if (!permite_gravar_tela) {
            mostra_mensagem(QStringLiteral("Usuário ") + login_usuario +
                                QStringLiteral(" não tem Permissão para Atualizar o Estoque\rVerifique com o "
                                               "Administrador do Sistema da sua Empresa"),
                            true);
        }
        if (!mostra_confirmacao(QStringLiteral("Deseja realmente atualizar o estoque dos produtos listados?"))) {
            return;
        }
        db::ClientDataSet& linhas = registro().detalhe(0);
        // Settled before the transaction starts: a refused line throws Abort here with nothing yet
        // to roll back. An untouched new row is cancelled, as it holds nothing to count.
        if (linhas.state() == db::ClientDataSet::State::Edit || linhas.state() == db::ClientDataSet::State::Insert) {
            if (grade(0).linhaIntocada()) {
                linhas.cancel();
            } else {
                linhas.post();  // the quantity typed last counts too
            }
        }
        if (!emEdicao()) {
            btnalterarClick();  // takes the lock; a record held elsewhere stops here
        }
        std::vector<ItemColetor> itens;
        linhas.first();
        while (!linhas.eof()) {
            // The description is left empty because aplica_estoque_coletor() uses only the product
            // and the quantity.
            itens.push_back({linhas.fieldByName("PRODUTO").asInteger(), {}, linhas.fieldByName("QUANTIDADE").asFloat()});
            linhas.next();
        }
        // The stock, the record and its status are written together or not at all.
        db::Transaction& t = dm->Firebird.defaultTransaction();
        // A transaction already running is used as it is. It must be the connection's default one,
        // because the save in grava() is given no transaction and has to share it with the stock
        // update.
        t.startIfNone();
        gravou_ = false;
        try {
            inicia_barra_progresso(0, QStringLiteral("Atualizando estoque"), true);
            // The stock goes first and stays uncommitted; the status and the save follow. If a row
            // is locked elsewhere the error comes before the header is touched.
            aplica_estoque_coletor(dm->Firebird, t, empresa_atual, itens);
            finaliza_barra_progresso();
            db::ClientDataSet& cab = cabecalho();
            if (cab.state() != db::ClientDataSet::State::Edit && cab.state() != db::ClientDataSet::State::Insert) {
                cab.edit();
            }
            cab.fieldByName("STATUS").setValue(QStringLiteral("Atualizado"));
            grava();
        } catch (const db::Error& e) {
            finaliza_barra_progresso();
            // Rolled back before the error is shown, so no transaction holds its rows while the
            // message waits for the user.
            desfazStatus(t);
            mostra_erro(e);
            throw Abort();
        } catch (...) {
            // Takes everything that is not a database error, Abort from a refused check included,
            // and passes it on after undoing.
            finaliza_barra_progresso();
            desfazStatus(t);
            throw;
        }
        // A save can also end without an exception and without reaching aposGravar(). The stock
        // written above must then be undone as well.
        if (!gravou_) {
            desfazStatus(t);
            return;
        }
        mostra_mensagem(QStringLiteral("O estoque dos produtos foi atualizado com sucesso!"));
    }

    // Undoes both halves of an update: the rows in the database and the status in the header's
    // dataset, which a rollback does not reach.
    void desfazStatus(db::Transaction& t) {
        // A failed save may already have ended the transaction, so it is rolled back only if still
        // active.
        if (t.active()) {
            t.rollback();
        }
        db::ClientDataSet& cab = cabecalho();
        if (cab.active() && !cab.isEmpty()) {
            // The status can be written only in editing, so a header at rest is opened first; it
            // stays in that state for the user to try again.
            if (cab.state() == db::ClientDataSet::State::Browse) {
                cab.edit();
            }
            cab.fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
        }
        mostraStatus();
    }

    void btnexcluirClick() {
        const int n = registro().numero();
        // The tests run from left to right, so the record is read again from the database only
        // when it has a number and was saved. A record that cannot be opened any more gets the
        // same notice.
        if (n < 1 || registro().estado() != forms::RegistroMovimento::Estado::Gravado ||
            !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
            mostra_aviso_exclusao_invalida(QStringLiteral("Atualização do Estoque"));
            btnlimparClick();
            return;
        }
        if (confirma_exclusao(QStringLiteral("Deseja realmente excluir a Atualização do Estoque"), QStringLiteral(" "))) {
            registro().bloqueia();
            db::ClientDataSet& linhas = registro().detalhe(0);
            // Deletes from the last line up, until the dataset is empty. These deletions and the
            // header's reach the database together in salva_alteracoes(). Nothing here puts back
            // the stock that an update has set.
            linhas.last();
            while (!linhas.isEmpty()) {
                linhas.deleteRecord();
            }
            cabecalho().deleteRecord();
            registro().libera();
            // The lines go before the header they reference.
            salva_alteracoes(dm->Firebird, {&linhas, &cabecalho()});
        }
        // The window is cleared whether the user confirmed or declined.
        btnlimparClick();
    }

    QLabel* lblstatus_ = nullptr;
    // Owns the helper behind the employee's field, button and name; the widgets themselves belong
    // to the window.
    std::unique_ptr<forms::CampoFuncionario> funcionario_;
    QPushButton* btnatualizar_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    // True once the last save went through; see grava() and aposGravar().
    bool gravou_ = false;
};

}  // namespace

// Must be called before the window can be opened by name. Each opening builds a new window, owned
// by whoever asked for it.
void registra_tela_atualizacao_estoque() {
    registerScreen(kTelaColetor, QStringLiteral("Atualização do Estoque (Coletor de Dados)"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_atualizacao_estoque>(pai);
                   });
}

}  // namespace zx::produtos
