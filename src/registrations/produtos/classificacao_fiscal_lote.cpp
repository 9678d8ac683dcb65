// The fiscal classification of many products at once. Two pages fill one working list: a
// line, group or subgroup with one NCM code, or a file with each product's codes. Each row is
// written as the page that filled it says, one product per transaction, with its audit row
// filed under the product registration and a fresh row hash.

#include "registrations/produtos/classificacao_fiscal_lote.h"

#include "registrations/produtos/coletor_estoque.h"
#include "registrations/produtos/gravacao_produtos.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/texto_campo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zx::produtos {

// The message is kept as UTF-8 inside runtime_error, so a reader of what() has to decode it with
// fromUtf8, as btnatualizarClick does.
ErroClassificacaoFiscal::ErroClassificacaoFiscal(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()) {}

// Pads a code on the left with zeros to three characters: "40" becomes "040". Empty stays empty,
// because an empty code means "leave the product's own" to both confereLinha and aplicaLinha;
// padding it would turn it into a real code.
QString codigo_tributo_icms(const QString& lido) {
    return lido.isEmpty() ? lido : completa_zeros_esquerda(lido, 3);
}

// Only a single character gets a zero: "1" becomes "01". An empty text and a two-character code
// come back as they are, so empty keeps its meaning of no change.
QString codigo_tributo_pis_cofins(const QString& lido) {
    return lido.size() == 1 ? QStringLiteral("0") + lido : lido;
}

namespace {

// Puts the file's line number before a message. The text is inserted last, so a percent mark
// followed by a digit inside it is not taken for a placeholder.
QString naLinhaCsv(int linha, const QString& texto) {
    return QStringLiteral("Linha %1 do arquivo CSV: %2").arg(linha).arg(texto);
}

// The text before the n-th ";" (from 1); empty when the field has no ";" after it.
QString campoCsv(const QStringList& partes, int n) {
    // The split yields one more part than there are semicolons, so the strict comparison demands a
    // closing one. "15;ABC" gives two parts: field 1 is "15", while field 2 is empty because 2 < 2
    // fails; "15;ABC;" gives both.
    return n < partes.size() ? converte_maiusculas(partes.at(n - 1).trimmed()) : QString();
}

}  // namespace

// Turns the file into rows, all or nothing: the first bad product code or rate throws with its
// line number and the rows read so far are lost. Fields used are 1 (product), 4 (NCM), 5 (CEST), 6
// (ICMS rate), 7 (ICMS), 8 (PIS) and 10 (COFINS); the others are skipped. Whether the codes are
// registered is not asked here but in confereLinha, when the row is posted to the list.
std::vector<LinhaClassificacaoFiscal> le_arquivo_classificacao_fiscal(const QString& caminho) {
    QString erro;
    const auto arquivo = le_linhas_win1252(caminho, 1, erro);
    if (!arquivo) {
        throw ErroClassificacaoFiscal(
            QStringLiteral("Não foi possível abrir o arquivo CSV \"%1\": %2").arg(caminho, erro));
    }
    std::vector<LinhaClassificacaoFiscal> linhas;
    for (const LinhaTexto& t : *arquivo) {
        const int numero = t.numero;
        QString texto = t.texto;
        // Quotes go before the split, so they do not group text: each semicolon separates fields,
        // even one written between quotes.
        texto.remove(QLatin1Char('"'));
        const QStringList partes = texto.split(QLatin1Char(';'));
        LinhaClassificacaoFiscal l;
        l.linha = numero;
        const QString produto = campoCsv(partes, 1);
        bool ok = false;
        // toInt also fails on an empty text, so a line without a product code stops the import
        // just as a word would. Zero and negative numbers pass here.
        l.produto = produto.toInt(&ok);
        if (!ok) {
            throw ErroClassificacaoFiscal(naLinhaCsv(
                numero, QStringLiteral("o código do produto \"%1\" não é um número inteiro. "
                                       "Verifique...")
                            .arg(produto)));
        }
        // The dots go before the cut, so they do not use up any of the ten characters:
        // "8471.30.12" becomes "84713012". The CEST below keeps its dots, since it is looked up
        // and written as it stands.
        l.ncm = campoCsv(partes, 4).remove(QLatin1Char('.')).left(10);
        l.cest = campoCsv(partes, 5).left(10);
        const QString aliquota = campoCsv(partes, 6);
        // An empty rate leaves the optional unset and the product keeps its own rate; a typed "0"
        // is a value and will be written as zero.
        if (!aliquota.isEmpty()) {
            l.aliquota_icms = ui::leNumero(aliquota);
            if (!l.aliquota_icms) {
                throw ErroClassificacaoFiscal(naLinhaCsv(
                    numero,
                    QStringLiteral("a alíquota do ICMS \"%1\" não é um número. Verifique...")
                        .arg(aliquota)));
            }
        }
        // Cut to the widths of the list's columns, 3, 2 and 2. The padding with zeros waits until
        // the code is checked or written, so the grid shows what the file said.
        l.tributo_icms = campoCsv(partes, 7).left(3);
        l.tributo_pis = campoCsv(partes, 8).left(2);
        l.tributo_cofins = campoCsv(partes, 10).left(2);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

namespace {

using TipoCampoClassificacao = db::ColumnInfo::Type;

// Adds one column to an in-memory data set. It must run before createDataSet; the size matters for
// text columns and stays 0 for numbers.
void campoListaClassificacao(db::ClientDataSet& ds, const char* nome, TipoCampoClassificacao tipo, int tamanho = 0) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    ds.addFieldDef(f);
}

// Whether a code is registered in a fiscal table (compared as text); its description.
bool registradoFiscal(const char* tabela, const QString& codigo, QString* descricao = nullptr) {
    // The CEST keeps its description in a blob: only what is needed is read.
    db::Statement st(dm->Firebird, std::string("SELECT ") + (descricao ? "DESCRICAO" : "CADASTRO") +
                                       " FROM " + tabela + " WHERE CADASTRO = :CADASTRO");
    // Only the code is bound as a parameter. The table name is joined into the SQL text, so it
    // must come from constants in the code, never from something typed or read from a file.
    st.param("CADASTRO") = codigo;
    st.execute();
    const bool achou = st.next();
    // On a miss the description is emptied as well, so the caller is not left with the text of an
    // earlier code.
    if (descricao) {
        *descricao = achou ? st.field(0).asString() : QString();
    }
    return achou;
}

// The audit rows of a run are filed under the product registration, whose rights are loaded
// meanwhile; the window's own come back whatever happens.
class TelaAuditoriaProduto {
public:
    // Takes the name of the window's own screen, which the destructor needs to load its rights
    // again. Both steps change the shared tela_sistema_atual, so two of these must not overlap.
    explicit TelaAuditoriaProduto(QString propria) : propria_(std::move(propria)) {
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmcad_produto"));
    }
    // Runs on a normal end and on an exception alike. As the object lives inside the try block of
    // btnatualizarClick, the window's own rights are back before a handler there shows its
    // message.
    ~TelaAuditoriaProduto() { tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, propria_); }
    TelaAuditoriaProduto(const TelaAuditoriaProduto&) = delete;
    TelaAuditoriaProduto& operator=(const TelaAuditoriaProduto&) = delete;

private:
    QString propria_;
};

// Filter codes take digits only.
class SoDigitosFiltro : public QObject {
public:
    using QObject::QObject;

protected:
    // Swallows a printable key that is not a digit, with a beep. Keys without text or with a
    // control character, such as the arrows and Backspace, go through. Pasted text does not arrive
    // as such keys, and leCodigosDigitados turns what is not a number into -1.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) {
                QApplication::beep();
                return true;
            }
        }
        return false;
    }
};

// One way to filter the products: the fields in the filter row, the widget names and captions, the
// catalogue to look in, and the SQL that narrows the product query.
struct FiltroClassificacao {
    const char* campo;
    const char* descricao;
    const char* edit;
    const char* botao;
    const char* edit_descricao;
    const char* rotulo;
    const char* rotulo_descricao;
    const char* tabela;
    const char* nome;  // the description as read from the table
    const char* consulta;
    const char* cadastro;
    // Appended to the WHERE clause of btnfiltrarClick, so it starts with AND and must contain the
    // :CODIGO parameter bound there. It may use the aliases of that query.
    const char* condicao;
    const char* aviso;
};

// The position in this table is also the radio button's id and the page of the stacked widget, and
// the captions in paginaFiltro follow the same order. An entry moved or added here must be moved
// or added there too. The group condition goes through SP because the query reaches the group by
// way of the subgroup. The subgroup's description is an SQL expression giving "group / subgroup";
// its COALESCEs are needed because joining text to NULL gives NULL.
const FiltroClassificacao kFiltrosClassificacao[] = {
    {"LINHA_PRODUTO", "DESCRICAO_LINHA", "edtlinha_produto", "sblinha_produto",
     "edtdescricao_linha_produto", "Linha", "Descrição da Linha do Produto", "CAD_LINHA_PRODUTO",
     "DESCRICAO", "frmcons_linha_produto", "frmcad_linha_produto",
     " AND PR.LINHA_PRODUTO = :CODIGO", "Linha do Produto não Informado ou Inexistente. Verifique..."},
    {"GRUPO_PRODUTO", "DESCRICAO_GRUPO", "edtgrupo_produto", "sbgrupo_produto",
     "edtdescricao_grupo_produto", "Grupo", "Descrição do Grupo do Produto", "CAD_GRUPO_PRODUTO",
     "DESCRICAO", "frmcons_grupo_produto", "frmcad_grupo_produto",
     " AND SP.GRUPO_PRODUTO = :CODIGO", "Grupo do Produto não Informado ou Inexistente. Verifique..."},
    {"SUBGRUPO_PRODUTO", "DESCRICAO_SUBGRUPO", "edtsubgrupo_produto", "sbsubgrupo_produto",
     "edtdescricao_subgrupo_produto", "SubGrupo", "Descrição do SubGrupo do Produto",
     "CAD_SUBGRUPO_PRODUTO",
     "COALESCE((SELECT G.DESCRICAO FROM CAD_GRUPO_PRODUTO G WHERE G.EMPRESA = "
     "CAD_SUBGRUPO_PRODUTO.EMPRESA AND G.CADASTRO = CAD_SUBGRUPO_PRODUTO.GRUPO_PRODUTO), '') || "
     "' / ' || COALESCE(DESCRICAO, '')",
     "frmcons_subgrupo_produto", "frmcad_subgrupo_produto", " AND PR.SUBGRUPO_PRODUTO = :CODIGO",
     "SubGrupo do Produto não Informado ou Inexistente. Verifique..."},
};

// Which page filled the list. It decides how confereLinha judges a row (refuse or mark) and which
// columns aplicaLinha writes. Nenhuma goes with an empty list.
enum class OrigemLista { Nenhuma, Filtro, Arquivo };

// Set while the list is filled, whatever ends the filling.
class Enchendo {
public:
    // Holds a reference to the flag, so the flag must outlive it. The destructor sets false rather
    // than the earlier value, so these are not to be nested.
    explicit Enchendo(bool& f) : f_(f) { f_ = true; }
    ~Enchendo() { f_ = false; }
    Enchendo(const Enchendo&) = delete;
    Enchendo& operator=(const Enchendo&) = delete;

private:
    bool& f_;
};

// The window with its two pages over one list, tbtemp_. "Filtrar" and "Importar" both empty and
// refill it, confereLinha checks each row as it is posted, and btnatualizarClick writes the rows
// to the products. Since the list is shared, filling it from one page discards what the other page
// had put there.
class Tfrmmov_alteracao_classificacao_fiscal : public ui::Janela {
public:
    explicit Tfrmmov_alteracao_classificacao_fiscal(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_alteracao_classificacao_fiscal"));
        setWindowTitle(QStringLiteral(
            "Alteração da Classificação Fiscal dos Produtos por Grupo / SubGrupo / Linha"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        // Both data sets must exist before the pages are built: the edits bind to fields of
        // filtro_, and the grid models to tbtemp_.
        montaFiltro();
        montaLista();

        auto* corpo = new QVBoxLayout(this);
        paginas_ = new QTabWidget(this);
        paginas_->setObjectName(QStringLiteral("pgcontrole"));
        paginas_->addTab(paginaFiltro(), QStringLiteral("Alteração por filtro"));
        paginas_->addTab(paginaArquivo(), QStringLiteral("Alteração por arquivo CSV"));
        corpo->addWidget(paginas_);
        btnatualizar_ = botao("btnatualizar", QStringLiteral("Atualizar Produtos"));
        btnlimpar_ = botao("btnlimpar", QStringLiteral("Limpar"));
        auto* btnsair = botao("btnsair", QStringLiteral("Sair"));
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        for (auto* b : {btnatualizar_, btnlimpar_, btnsair}) {
            botoes->addWidget(b);
        }
        corpo->addLayout(botoes);
        connect(btnatualizar_, &QPushButton::clicked, this,
                [this] { executa([this] { btnatualizarClick(); }); });
        connect(btnlimpar_, &QPushButton::clicked, this,
                [this] { executa([this] { limpa(true); }); });
        connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
        // The key does not go through the button, so it asks isEnabled itself; otherwise it would
        // pass by the lock that prepara puts on the button for a user without the right to save.
        defineTecla(Qt::Key_F10, [this] {
            if (btnatualizar_->isEnabled()) {
                btnatualizar_->setFocus();
                btnatualizarClick();
            }
        });
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura_tela(dm->Firebird, *this);
        });
        // prepara reads permite_gravar_tela, which must by then hold this screen's rights; it is
        // therefore handed over as a callback instead of being called straight away.
        exige_privilegio_tela(dm->Firebird, *this, [this] { prepara(); });
    }

    // Hiding here lets the events of closing, such as a field losing the focus, happen while the
    // data sets still exist. The members go right after this body, but the child widgets only
    // later, with the base class.
    ~Tfrmmov_alteracao_classificacao_fiscal() override { hide(); }

protected:
    // A row still being edited is dropped, not posted, so closing the window does not set off the
    // checks of confereLinha and their message.
    void reject() override {
        tbtemp_.cancel();
        ui::Janela::reject();
    }

private:
    void prepara() {
        // Rewriting products is a save: a user who may only consult cannot.
        btnatualizar_->setEnabled(permite_gravar_tela);
        // A company that works with references sees the reference in place of the code, in the
        // filter grid only. The row still carries PRODUTO, which is what the update uses to find
        // the product.
        if (verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"))) {
            auto colunas = modeloFiltro_->colunas();
            colunas.front() = {"REFERENCIA_PRODUTO", QStringLiteral("Referência"), {}, true};
            modeloFiltro_->defineColunas(colunas);
        }
        // Empties without asking, as there is nothing to lose yet. It moves the focus to the
        // filter page's code field, so the file page is chosen afterwards.
        limpa(false);
        paginas_->setCurrentIndex(1);
    }

    QPushButton* botao(const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press one of them.
        b->setAutoDefault(false);
        return b;
    }

    QLineEdit* edit(const char* nome, QWidget* pai, int largura) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(largura);
        return e;
    }

    QToolButton* botaoBusca(const char* nome, QWidget* pai) {
        auto* b = new QToolButton(pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        // Without a focus policy a click on the button leaves the focus where it was, so the code
        // field is not left just because its search is opened.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    }

    // One row holding the filter's codes and their descriptions, each code field served by the
    // shared code-and-description field.
    void montaFiltro() {
        for (const FiltroClassificacao& f : kFiltrosClassificacao) {
            campoListaClassificacao(filtro_, f.campo, TipoCampoClassificacao::Integer);
            campoListaClassificacao(filtro_, f.descricao, TipoCampoClassificacao::String, 110);
        }
        campoListaClassificacao(filtro_, "CLASSIFICACAO_FISCAL", TipoCampoClassificacao::String, 10);
        campoListaClassificacao(filtro_, "DESCRICAO_CLASSIFICACAO", TipoCampoClassificacao::String, 100);
        filtro_.createDataSet();
        // This one row is all filtro_ ever holds. limpa empties its fields but does not delete it,
        // so the bound edits have a record to work on.
        filtro_.append();
        filtro_.post();
    }

    // A code line: code, search button, read-only description, bound to the filter row.
    QWidget* linhaCodigo(QWidget* pai, const char* campo, const char* descricao,
                         const char* nomeEdit, const char* nomeBotao, const char* nomeDescricao,
                         const QString& rotulo, const QString& rotuloDescricao,
                         forms::Catalogo cat, bool digitos) {
        auto* caixa = new QGroupBox(pai);
        auto* l = new QGridLayout(caixa);
        l->addWidget(new QLabel(rotulo, caixa), 0, 0);
        l->addWidget(new QLabel(rotuloDescricao, caixa), 0, 2);
        auto* codigo = edit(nomeEdit, caixa, 100);
        auto* busca = botaoBusca(nomeBotao, caixa);
        auto* nome = edit(nomeDescricao, caixa, 420);
        nome->setMinimumWidth(320);
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        l->addWidget(codigo, 1, 0);
        l->addWidget(busca, 1, 1);
        l->addWidget(nome, 1, 2);
        ui::ligaEdit(codigo, filtro_, campo);
        ui::ligaEdit(nome, filtro_, descricao);
        if (digitos) {
            // The filter object is a child of the edit it watches and is destroyed together with
            // it.
            codigo->installEventFilter(new SoDigitosFiltro(codigo));
        }
        cat.depois_cadastro = [this] {
            restaura_tela(dm->Firebird, *this);
        };
        // The order of campos_ counts: leCodigosDigitados takes the last entry as the NCM, the
        // only code read as text. A further code line has to be added before that one.
        campos_.emplace_back(codigo, new forms::CampoCodigo(this, codigo, busca, filtro_, campo,
                                                            descricao, std::move(cat), {}));
        return caixa;
    }

    QWidget* paginaFiltro() {
        auto* p = new QWidget(this);
        p->setObjectName(QStringLiteral("tsfiltro"));
        auto* l = new QVBoxLayout(p);
        auto* topo = new QHBoxLayout;
        auto* opcoes = new QGroupBox(QStringLiteral(" Opções de Filtro "), p);
        opcoes->setObjectName(QStringLiteral("rgopcao_filtro"));
        opcao_ = new QButtonGroup(opcoes);
        auto* lo = new QVBoxLayout(opcoes);
        caixas_ = new QStackedWidget(p);
        const QString nomes[] = {QStringLiteral("Linha do Produto"),
                                 QStringLiteral("Grupo do Produto"),
                                 QStringLiteral("SubGrupo do Produto")};
        // i is the table position, the button id and the stacked page at once, so the three have
        // to be created in the same turn of the loop.
        for (int i = 0; i < 3; ++i) {
            auto* r = new QRadioButton(nomes[i], opcoes);
            r->setObjectName(QStringLiteral("rgopcao_filtro") + QString::number(i));
            opcao_->addButton(r, i);
            lo->addWidget(r);
            const FiltroClassificacao& f = kFiltrosClassificacao[i];
            forms::Catalogo cat{QString::fromLatin1(f.cadastro), QString::fromLatin1(f.consulta),
                                f.tabela, f.nome, true};
            caixas_->addWidget(linhaCodigo(caixas_, f.campo, f.descricao, f.edit, f.botao,
                                           f.edit_descricao, QString::fromUtf8(f.rotulo),
                                           QString::fromUtf8(f.rotulo_descricao), cat, true));
        }
        connect(opcao_, &QButtonGroup::idClicked, this, [this](int i) {
            caixas_->setCurrentIndex(i);
            codigoFiltro(i)->setFocus();
        });
        // The classification is a text code of up to ten characters, hence the width and no
        // digits-only filter. Its line must be made after the three numeric ones, because it has
        // to be last in campos_.
        forms::Catalogo ncm{QStringLiteral("frmcad_classificacao_fiscal_produto"),
                            QStringLiteral("frmcons_classificacao_fiscal_produto"),
                            "CAD_CLASSIFICACAO_FISCAL"};
        ncm.largura_texto = 10;
        auto* caixaNcm = linhaCodigo(p, "CLASSIFICACAO_FISCAL", "DESCRICAO_CLASSIFICACAO",
                                     "edtclassificacao_fiscal", "sbclassificacao_fiscal",
                                     "edtdescricao_classificacao_fiscal",
                                     QStringLiteral("Classificação"),
                                     QStringLiteral("Descrição da Classificação Fiscal"), ncm, false);
        btnfiltrar_ = botao("btnfiltrar", QStringLiteral("Filtrar"));
        connect(btnfiltrar_, &QPushButton::clicked, this,
                [this] { executa([this] { btnfiltrarClick(); }); });
        topo->addWidget(opcoes);
        auto* direita = new QVBoxLayout;
        direita->addWidget(caixas_);
        direita->addWidget(caixaNcm);
        topo->addLayout(direita);
        topo->addWidget(btnfiltrar_, 0, Qt::AlignBottom);
        topo->addStretch();
        l->addLayout(topo);
        gradeFiltro_ = new QTableView(p);
        gradeFiltro_->setObjectName(QStringLiteral("dbprodutos_filtro"));
        gradeFiltro_->setMinimumSize(760, 300);
        modeloFiltro_ = new ui::ModeloGrade(tbtemp_, gradeFiltro_);
        // The classification must stay in the third place, index 2, here and in the file grid:
        // ligaLista, mostraLista and the F3 and F4 keys all address it by that number.
        modeloFiltro_->defineColunas(
            {{"PRODUTO", QStringLiteral("Produto"), {}, true},
             {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
             {"NOVA_CLASSIFICACAO", QStringLiteral("Clas. Fiscal")},
             {"NOVA_DESCRICAO_CLASSIFICACAO", QStringLiteral("Descrição da Nova Classificação Fiscal"),
              {}, true}});
        ligaLista(gradeFiltro_, modeloFiltro_);
        l->addWidget(gradeFiltro_);
        return p;
    }

    QWidget* paginaArquivo() {
        auto* p = new QWidget(this);
        p->setObjectName(QStringLiteral("tsarquivo"));
        auto* l = new QVBoxLayout(p);
        l->addWidget(new QLabel(QStringLiteral("Selecione o arquivo a ser importado"), p));
        auto* linha = new QHBoxLayout;
        edtarquivo_ = edit("edtarquivo", p, 600);
        edtarquivo_->setMinimumWidth(420);
        auto* sbarquivo = botaoBusca("sbarquivo", p);
        btnimportar_ = botao("btnimportar", QStringLiteral("Importar"));
        linha->addWidget(edtarquivo_);
        linha->addWidget(sbarquivo);
        linha->addWidget(btnimportar_);
        linha->addStretch();
        l->addLayout(linha);
        connect(sbarquivo, &QToolButton::clicked, this, [this] {
            const QString escolhido =
                ui::messageDriver().chooseFile(QStringLiteral("CSV File (*.csv)|*.csv"));
            // An empty answer means no file was chosen, and a path already in the field is kept.
            if (!escolhido.isEmpty()) {
                edtarquivo_->setText(escolhido);
            }
        });
        connect(btnimportar_, &QPushButton::clicked, this,
                [this] { executa([this] { btnimportarClick(); }); });
        gradeArquivo_ = new QTableView(p);
        gradeArquivo_->setObjectName(QStringLiteral("dbprodutos_arquivo"));
        gradeArquivo_->setMinimumSize(760, 300);
        modeloArquivo_ = new ui::ModeloGrade(tbtemp_, gradeArquivo_);
        // Until the grids can colour a row, the failing field is named in its own column.
        modeloArquivo_->defineColunas(
            {{"PRODUTO", QStringLiteral("Produto"), {}, true},
             {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
             {"NOVA_CLASSIFICACAO", QStringLiteral("Clas. Fiscal")},
             {"CEST", QStringLiteral("CEST"), {}, true},
             {"TRIBUTO_ICMS", QStringLiteral("ICMS"), {}, true},
             {"TRIBUTO_PIS", QStringLiteral("PIS"), {}, true},
             {"TRIBUTO_COFINS", QStringLiteral("COFINS"), {}, true},
             {"ALIQUOTA_ICMS", QStringLiteral("% ICMS"), QStringLiteral(",0.00"), true},
             {"ERRO_IMPORTACAO", QStringLiteral("Erro de Importação"), {}, true}});
        ligaLista(gradeArquivo_, modeloArquivo_);
        l->addWidget(gradeArquivo_);
        auto* aviso = new QLabel(
            QStringLiteral("Registros em vermelho são registros com erro de importação"), p);
        aviso->setObjectName(QStringLiteral("lblaviso"));
        aviso->setStyleSheet(QStringLiteral("color: red;"));
        l->addWidget(aviso);
        return p;
    }

    // Builds the columns of the shared list. The codes are as wide as the reader cuts them, so a
    // value from the file fits. ALIQUOTA_ICMS is a number so that null (keep the product's rate)
    // differs from zero.
    void montaLista() {
        campoListaClassificacao(tbtemp_, "PRODUTO", TipoCampoClassificacao::Integer);
        campoListaClassificacao(tbtemp_, "DESCRICAO_PRODUTO", TipoCampoClassificacao::String, 120);
        campoListaClassificacao(tbtemp_, "REFERENCIA_PRODUTO", TipoCampoClassificacao::String, 25);
        campoListaClassificacao(tbtemp_, "NOVA_CLASSIFICACAO", TipoCampoClassificacao::String, 10);
        campoListaClassificacao(tbtemp_, "NOVA_DESCRICAO_CLASSIFICACAO", TipoCampoClassificacao::String, 100);
        campoListaClassificacao(tbtemp_, "CEST", TipoCampoClassificacao::String, 10);
        campoListaClassificacao(tbtemp_, "TRIBUTO_ICMS", TipoCampoClassificacao::String, 3);
        campoListaClassificacao(tbtemp_, "TRIBUTO_PIS", TipoCampoClassificacao::String, 2);
        campoListaClassificacao(tbtemp_, "TRIBUTO_COFINS", TipoCampoClassificacao::String, 2);
        campoListaClassificacao(tbtemp_, "ALIQUOTA_ICMS", TipoCampoClassificacao::Float);
        campoListaClassificacao(tbtemp_, "ERRO_IMPORTACAO", TipoCampoClassificacao::String, 20);
        tbtemp_.createDataSet();
        // Runs for text typed in the grid or sent by gravaTexto. The code is trimmed, put in
        // capitals and looked up; an unknown one empties both code and description, so the two
        // never disagree. Filling the list uses setValue, which does not come through here, so an
        // unknown code from a file stays visible and can be marked.
        tbtemp_.fieldByName("NOVA_CLASSIFICACAO").onSetText = [this](db::Field& f,
                                                                     const QString& t) {
            QString descricao;
            const QString c = t.trimmed().toUpper();
            const bool achou = !c.isEmpty() && registradoFiscal("CAD_CLASSIFICACAO_FISCAL", c, &descricao);
            f.setValue(achou ? db::Value(c) : db::Value());
            tbtemp_.fieldByName("NOVA_DESCRICAO_CLASSIFICACAO")
                .setValue(achou ? db::Value(descricao) : db::Value());
        };
        // Every post goes through the check, those of the filling loops included; that is how file
        // rows get their marks. An exception thrown in it keeps the row from being posted.
        tbtemp_.beforePost = [this](db::ClientDataSet&) { confereLinha(); };
    }

    // Both grids show the one list; only "Clas. Fiscal" is typed into.
    void ligaLista(QTableView* grade, ui::ModeloGrade* modelo) {
        ui::ligaGrade(grade, modelo);
        grade->setColumnWidth(1, 300);
        auto* teclas = new ui::GradeItens(grade, modelo);
        // Moving past the last row must not open a new one: a row typed by hand would have no
        // product.
        teclas->novaLinhaAoEntrar = false;
        // The list grows only by "Filtrar" and "Importar".
        teclas->podeIncluir = [this] { return preenchendo_; };
        // Entering lands on "Clas. Fiscal"; the product's code stays reachable by a click, for F3.
        teclas->aoEntrar = [grade, modelo] {
            // With no current cell the row is -1, which max turns into the first row.
            grade->setCurrentIndex(modelo->index(std::max(grade->currentIndex().row(), 0), 2));
        };
        // Column 0 may keep the focus; all others lead to the classification. From column 1 or 5,
        // for example, the cursor goes to 2.
        teclas->saltoColuna = [](int c) { return c == 0 ? 0 : 2; };
        teclas->tecla = [this, grade, modelo](int tecla, Qt::KeyboardModifiers mods) {
            // Reported as handled without doing anything, so this combination cannot delete a row
            // without the question that plain Delete asks.
            if (tecla == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
                return true;
            }
            if (tecla == Qt::Key_Delete && mods == Qt::NoModifier) {
                executa([this, grade] { excluiLinha(grade); });
                return true;
            }
            if (tecla == Qt::Key_F4 && grade->currentIndex().column() == 2) {
                executa([this, grade] {
                    consultaNcmLinha();
                    grade->setFocus();
                });
                return true;
            }
            if (tecla == Qt::Key_F3) {
                executa([this, grade] {
                    if (grade->currentIndex().column() == 2) {
                        abreTela(QStringLiteral("frmcad_classificacao_fiscal_produto"), this);
                    } else {
                        produto_selecionado = 0;
                        importacao_em_andamento = false;
                        abreTela(QStringLiteral("frmcad_produto"), this);
                    }
                    restaura_tela(dm->Firebird, *this);
                });
                return true;
            }
            // Enter on the last row's code: on to "Atualizar Produtos".
            const QModelIndex i = grade->currentIndex();
            // The row is posted first, and its checks run then. On a filter list an invalid
            // classification stops here, before the focus moves on; a file row is at most marked
            // and the focus goes to the button.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && i.isValid() &&
                i.row() == modelo->rowCount() - 1) {
                executa([this] {
                    postaPendente();
                    btnatualizar_->setFocus();
                });
                return true;
            }
            return false;
        };
    }

    // Finds the field by the object name given in paginaFiltro, which comes from the same table
    // entry. It returns null before that page is built.
    QLineEdit* codigoFiltro(int i) const {
        return findChild<QLineEdit*>(QString::fromLatin1(kFiltrosClassificacao[i].edit));
    }

    // checkedId is -1 when no button is checked; that counts as the first option, so the result
    // can index the table directly.
    int opcao() const { return std::max(opcao_->checkedId(), 0); }

    // The checks of a row being posted; rows without a product are left to go.
    void confereLinha() {
        if (tbtemp_.fieldByName("PRODUTO").asInteger() <= 0) {
            return;
        }
        const QString ncm = tbtemp_.fieldByName("NOVA_CLASSIFICACAO").asString().trimmed();
        const bool ncmValido = !ncm.isEmpty() && registradoFiscal("CAD_CLASSIFICACAO_FISCAL", ncm);
        // A filter list refuses the row: the message with true does not return, so the post does
        // not happen. A file list goes on below, where a bad code only marks the row and the
        // import continues.
        if (origem_ != OrigemLista::Arquivo) {
            if (!ncmValido) {
                mostra_mensagem(QStringLiteral("Classificação Fiscal do Produto não Informado ou "
                                               "Inválido. Verifique..."),
                                true);
            }
            return;
        }
        // A mark names the last failing field and stays until the list is made again.
        db::Field& erro = tbtemp_.fieldByName("ERRO_IMPORTACAO");
        // An empty classification is no error in a file row; it means the product keeps its own.
        // Only a code that is given and not registered gets the mark.
        if (!ncm.isEmpty() && !ncmValido) {
            erro.setValue(QStringLiteral("NOVA_CLASSIFICACAO"));
        }
        struct Verificacao {
            const char* campo;
            const char* tabela;
            QString (*codigo)(const QString&);
        };
        // Each code is looked up in the form in which aplicaLinha writes it, so a PIS of "1" is
        // searched as "01". Both places must use the same function, or a code could pass the check
        // and be written differently. With a bad CEST and a bad TRIBUTO_PIS the mark ends up as
        // "TRIBUTO_PIS", the later of the two.
        static const Verificacao verificacoes[] = {
            {"CEST", "CAD_CEST", [](const QString& c) { return c; }},
            {"TRIBUTO_ICMS", "CAD_TRIBUTO_ICMS", codigo_tributo_icms},
            {"TRIBUTO_PIS", "CAD_TRIBUTO_PIS", codigo_tributo_pis_cofins},
            {"TRIBUTO_COFINS", "CAD_TRIBUTO_COFINS", codigo_tributo_pis_cofins},
        };
        for (const Verificacao& v : verificacoes) {
            const QString valor = tbtemp_.fieldByName(v.campo).asString().trimmed();
            if (!valor.isEmpty() && !registradoFiscal(v.tabela, v.codigo(valor))) {
                erro.setValue(QString::fromLatin1(v.campo));
            }
        }
    }

    // Posting is only valid while a row is being edited or inserted, so in Browse there is nothing
    // to do.
    void postaPendente() {
        if (tbtemp_.state() != db::ClientDataSet::State::Browse) {
            tbtemp_.post();
        }
    }

    void excluiLinha(QTableView* grade) {
        // A row still being inserted is left alone: cancel would already remove it, and
        // deleteRecord would then take a neighbouring row.
        if (tbtemp_.isEmpty() || tbtemp_.state() == db::ClientDataSet::State::Insert) {
            return;
        }
        if (mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Item ") +
                               tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString().trimmed() +
                               QStringLiteral(" ?"))) {
            // Any unfinished edit of the row is dropped first, so that deleting does not post it
            // and run its checks.
            tbtemp_.cancel();
            tbtemp_.deleteRecord();
            // Both grids read the list again: each must lose the same row.
            ui::FonteDados::avisaMudanca(tbtemp_);
        }
        grade->setFocus();
    }

    void consultaNcmLinha() {
        if (tbtemp_.isEmpty()) {
            return;
        }
        // The search window and this one talk through the shared texto_retorno: the row's current
        // code goes in and the chosen one is read from it after the window closes.
        texto_retorno = tbtemp_.fieldByName("NOVA_CLASSIFICACAO").asString();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_classificacao_fiscal_produto"), this);
        titulo_tela_atual = windowTitle();
        if (tbtemp_.state() == db::ClientDataSet::State::Browse) {
            tbtemp_.edit();
        }
        // Through the field's own reading: the code and its description, or both emptied.
        const QString c = texto_retorno.trimmed();
        // A text longer than the column's ten characters is taken as no code, so it empties the
        // pair rather than being cut into another code.
        ui::gravaTexto(tbtemp_.fieldByName("NOVA_CLASSIFICACAO"), c.size() <= 10 ? c : QString());
    }

    // The origin is reset together with the rows. The filling methods must therefore set origem_
    // after calling this and before the first post.
    void esvaziaLista() {
        origem_ = OrigemLista::Nenhuma;
        ui::FonteDados::esvazia(tbtemp_);
    }

    void mostraLista(QTableView* grade) {
        // Merging the change log makes the filled rows the starting state instead of pending
        // insertions. The grids were silent while the list filled, so they are told only now; the
        // call must come after the Silencio object is gone.
        tbtemp_.mergeChangeLog();
        tbtemp_.first();
        ui::FonteDados::avisaMudanca(tbtemp_);
        grade->setFocus();
        if (!tbtemp_.isEmpty()) {
            grade->setCurrentIndex(grade->model()->index(0, 2));
        }
    }

    void limpa(bool botao) {
        // Only the "Limpar" button asks, and only when there are rows to lose. The calls from
        // prepara and after an update empty the window without a question.
        if (botao && !tbtemp_.isEmpty() && tbtemp_.state() != db::ClientDataSet::State::Insert &&
            !mostra_confirmacao(QStringLiteral("Descartar alterações?"))) {
            return;
        }
        // Whatever state a half-typed code left the filter row in, cancel brings it back to
        // Browse, and edit can then open it for clearing.
        filtro_.cancel();
        filtro_.edit();
        for (const FiltroClassificacao& f : kFiltrosClassificacao) {
            filtro_.fieldByName(f.campo).clear();
            filtro_.fieldByName(f.descricao).clear();
        }
        filtro_.fieldByName("CLASSIFICACAO_FISCAL").clear();
        filtro_.fieldByName("DESCRICAO_CLASSIFICACAO").clear();
        filtro_.post();
        edtarquivo_->clear();
        esvaziaLista();
        if (botao) {
            paginas_->setCurrentIndex(0);
        }
        // setChecked does not emit idClicked, so the page that belongs to the first option and the
        // focus have to be set by hand.
        opcao_->button(0)->setChecked(true);
        caixas_->setCurrentIndex(0);
        codigoFiltro(0)->setFocus();
    }

    // A code typed and not yet left is read as leaving it would.
    void leCodigosDigitados() {
        for (auto& [edit, campo] : campos_) {
            // isModified is true only after typing by the user; text set by the program clears it.
            // Fields filled by a search are therefore not read a second time.
            if (!edit->isModified()) {
                continue;
            }
            edit->setModified(false);
            if (edit == campos_.back().first) {
                campo->preencheTexto(edit->text());
            } else {
                bool ok = false;
                const int codigo = edit->text().trimmed().toInt(&ok);
                // toInt fails on an empty text as well as on letters, and both are passed on as
                // -1. btnfiltrarClick afterwards looks at the code and its description to see
                // whether something was found.
                campo->preenche(ok ? codigo : -1);
            }
        }
    }

    // Reads the codes still being typed, checks the filter code and the classification, and only
    // then replaces the list with the matching products, each carrying the new classification. A
    // refused check leaves the previous list as it was.
    void btnfiltrarClick() {
        const int i = opcao();
        const FiltroClassificacao& f = kFiltrosClassificacao[i];
        leCodigosDigitados();
        if (filtro_.state() != db::ClientDataSet::State::Browse) {
            filtro_.post();
        }
        const db::Value codigo = filtro_.fieldByName(f.campo).value();
        // A code without a description is one not found in its catalogue, so it is refused like an
        // empty one. The focus is set before the message because the message does not return.
        if (codigo.isNull() || filtro_.fieldByName(f.descricao).isNull()) {
            codigoFiltro(i)->setFocus();
            mostra_mensagem(QString::fromUtf8(f.aviso), true);
        }
        const QString ncm = filtro_.fieldByName("CLASSIFICACAO_FISCAL").asString().trimmed();
        QString descricaoNcm;
        // The classification is looked up again here, and the description read with it goes into
        // each row, so the rows do not depend on what the description field shows.
        if (ncm.isEmpty() || !registradoFiscal("CAD_CLASSIFICACAO_FISCAL", ncm, &descricaoNcm)) {
            findChild<QLineEdit*>(QStringLiteral("edtclassificacao_fiscal"))->setFocus();
            mostra_mensagem(
                QStringLiteral("Classificação Fiscal não Informada ou Inexistente. Verifique..."),
                true);
        }
        // Opened only after all checks have passed, so a refusal above does not leave a progress
        // bar on the screen.
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Produtos. Aguarde..."));
        esvaziaLista();
        // The outer joins alone drop no product: one without a line or subgroup is lost only if
        // the chosen condition asks for it. The condition is constant text from the table; the
        // code itself is bound as :CODIGO.
        db::Statement st(dm->Firebird, std::string(R"sql(SELECT PR.CADASTRO, PR.DESCRICAO, PR.REFERENCIA
FROM CAD_PRODUTO PR
LEFT OUTER JOIN CAD_LINHA_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA AND LP.CADASTRO = PR.LINHA_PRODUTO)
LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO)
WHERE PR.EMPRESA = :EMPRESA)sql") + f.condicao +
                                           " ORDER BY PR.DESCRICAO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CODIGO") = codigo;
        st.execute();
        // Must come before the first post below, since beforePost reads it, and after
        // esvaziaLista, which resets it.
        origem_ = OrigemLista::Filtro;
        {
            // The grids are not told of each row while the loop runs, and preenchendo_ is true
            // just as long. Both end with this block, before mostraLista tells the grids once.
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            Enchendo e(preenchendo_);
            while (st.next()) {
                const int produto = st.field(0).asInteger();
                const QString r = st.field(2).isNull() ? QString() : st.field(2).asString().trimmed();
                tbtemp_.append();
                tbtemp_.fieldByName("PRODUTO").setValue(produto);
                tbtemp_.fieldByName("DESCRICAO_PRODUTO").setValue(st.field(1));
                // A product with a null or blank reference shows its code instead: product 152
                // without one is listed as "152".
                tbtemp_.fieldByName("REFERENCIA_PRODUTO")
                    .setAsString(r.isEmpty() ? QString::number(produto) : r);
                tbtemp_.fieldByName("NOVA_CLASSIFICACAO").setValue(ncm);
                tbtemp_.fieldByName("NOVA_DESCRICAO_CLASSIFICACAO").setValue(descricaoNcm);
                tbtemp_.post();
            }
        }
        mostraLista(gradeFiltro_);
        finaliza_barra_progresso();
    }

    void btnimportarClick() {
        // Quotes around a path, as when it is copied from a file manager, are removed, and the
        // cleaned path is shown back in the field.
        const QString arquivo = edtarquivo_->text().remove(QLatin1Char('"')).trimmed();
        edtarquivo_->setText(arquivo);
        if (arquivo.isEmpty()) {
            edtarquivo_->setFocus();
            mostra_mensagem(QStringLiteral("Arquivo CSV não informado. Verifique..."), true);
        }
        // isFile is false for a folder as well as for a missing path, so both end in this message.
        if (!QFileInfo(arquivo).isFile()) {
            edtarquivo_->setFocus();
            mostra_mensagem(QStringLiteral("O sistema não conseguiu localizar o arquivo CSV no "
                                           "diretório:\n\n") +
                                arquivo,
                            true);
        }
        inicia_barra_progresso(0, QStringLiteral("Importando os dados"));
        esvaziaLista();
        std::vector<LinhaClassificacaoFiscal> linhas;
        try {
            // The whole file is read before any row is listed: a broken file lists nothing, so
            // nothing of it can be written.
            linhas = le_arquivo_classificacao_fiscal(arquivo);
        } catch (const ErroClassificacaoFiscal& e) {
            // The bar is closed first because the message does not return. By now the old list is
            // already emptied, so a broken file leaves no rows to update.
            finaliza_barra_progresso();
            mostra_mensagem(QStringLiteral("Ocorreu um erro na importação.\nErro: ") + e.mensagem(),
                            true);
        }
        origem_ = OrigemLista::Arquivo;
        // Prepared once and executed again for each row. The description is taken out before
        // close, which frees the statement for the next execution.
        db::Statement st(dm->Firebird, R"sql(SELECT DESCRICAO FROM CAD_PRODUTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            Enchendo e(preenchendo_);
            for (const LinhaClassificacaoFiscal& l : linhas) {
                st.param("EMPRESA") = empresa_atual;
                st.param("CADASTRO") = l.produto;
                st.execute();
                const bool existe = st.next();
                const db::Value descricao = existe ? st.field(0) : db::Value();
                st.close();
                // A product the current company does not have is left out of the list, so it is
                // neither written nor counted. A product that appears twice in the file gets two
                // rows, written in the order of the list.
                if (!existe) {
                    continue;
                }
                tbtemp_.append();
                tbtemp_.fieldByName("PRODUTO").setValue(l.produto);
                tbtemp_.fieldByName("DESCRICAO_PRODUTO").setValue(descricao);
                tbtemp_.fieldByName("REFERENCIA_PRODUTO").setAsString(QString::number(l.produto));
                tbtemp_.fieldByName("NOVA_CLASSIFICACAO").setValue(l.ncm);
                tbtemp_.fieldByName("CEST").setValue(l.cest);
                tbtemp_.fieldByName("TRIBUTO_ICMS").setValue(l.tributo_icms);
                tbtemp_.fieldByName("TRIBUTO_PIS").setValue(l.tributo_pis);
                tbtemp_.fieldByName("TRIBUTO_COFINS").setValue(l.tributo_cofins);
                // Left null when the file gives no rate, which aplicaLinha reads as "keep the
                // product's own".
                if (l.aliquota_icms) {
                    tbtemp_.fieldByName("ALIQUOTA_ICMS").setValue(*l.aliquota_icms);
                }
                tbtemp_.post();
            }
        }
        mostraLista(gradeArquivo_);
        finaliza_barra_progresso();
    }

    // The values a row gives its product, as the page that filled the list says; false when
    // the row changes nothing (a marked file row, a row without NCM).
    bool aplicaLinha(db::ClientDataSet& produto) {
        const auto texto = [this](const char* campo) {
            return tbtemp_.fieldByName(campo).asString().trimmed();
        };
        const QString ncm = texto("NOVA_CLASSIFICACAO");
        if (origem_ == OrigemLista::Filtro) {
            if (ncm.isEmpty()) {
                return false;
            }
            // A filter list writes the classification and nothing else; the other fiscal columns
            // are empty in such rows and must not reach the product.
            produto.fieldByName("CLASSIFICACAO_FISCAL").setValue(ncm);
            return true;
        }
        if (!texto("ERRO_IMPORTACAO").isEmpty()) {
            return false;
        }
        // An empty value leaves the column alone, so a file can replace a product's code but not
        // erase it.
        const auto poe = [&](const char* coluna, const QString& valor) {
            if (!valor.isEmpty()) {
                produto.fieldByName(coluna).setValue(valor);
            }
        };
        poe("CLASSIFICACAO_FISCAL", ncm);
        poe("CEST", texto("CEST"));
        poe("TRIBUTO_ICMS", codigo_tributo_icms(texto("TRIBUTO_ICMS")));
        poe("TRIBUTO_PIS", codigo_tributo_pis_cofins(texto("TRIBUTO_PIS")));
        poe("TRIBUTO_COFINS", codigo_tributo_pis_cofins(texto("TRIBUTO_COFINS")));
        // Tests for null rather than zero, so a rate of 0 from the file is written.
        if (!tbtemp_.fieldByName("ALIQUOTA_ICMS").isNull()) {
            produto.fieldByName("ALIQUOTA_ICMS").setValue(tbtemp_.fieldByName("ALIQUOTA_ICMS").asFloat());
        }
        // An unmarked file row answers true even if all its values were empty; the product then
        // goes on to be saved and is counted with the others.
        return true;
    }

    void btnatualizarClick() {
        // The right is tested again here, so the method refuses by itself whichever way it was
        // called.
        if (!permite_gravar_tela) {
            return;
        }
        // An edit not yet posted is thrown away: only rows that went through confereLinha are
        // written. It also leaves the list in Browse for the walk through its rows.
        tbtemp_.cancel();
        if (tbtemp_.isEmpty()) {
            codigoFiltro(opcao())->setFocus();
            mostra_mensagem(QStringLiteral("Não existem Produtos a serem Atualizados. Verifique..."),
                            true);
        }
        if (!mostra_confirmacao(QStringLiteral("Deseja realmente atualizar os dados dos produtos?"))) {
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Atualizando os dados dos produtos"));
        int gravados = 0;
        int recusados = 0;
        int ignorados = 0;
        try {
            // Alive for the whole run, because the audit rows are written inside it. It is made
            // after the question, so a user who answers no causes no change of rights.
            TelaAuditoriaProduto tela(objectName());
            atualizaProdutos(gravados, recusados, ignorados);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            // An error here ends the run partway. Products already written stay written, and the
            // list is not emptied, because limpa is not reached.
            finaliza_barra_progresso();
            mostra_mensagem(QStringLiteral("Ocorreu um erro na importação.\nErro: ") +
                                QString::fromUtf8(e.what()),
                            true);
        }
        finaliza_barra_progresso();
        if (recusados == 0 && ignorados == 0) {
            mostra_mensagem(QStringLiteral("Produtos atualizados com sucesso!"));
        } else {
            // A run with failures must not read as a success.
            mostra_mensagem(QStringLiteral("Produtos atualizados: %1.\nProdutos não atualizados "
                                           "por erro na gravação: %2.\nProdutos não atualizados "
                                           "por erro de importação: %3. Verifique...")
                                .arg(gravados)
                                .arg(recusados)
                                .arg(ignorados));
        }
        // The list is emptied after a complete run, even one with failures, so the same rows are
        // not sent twice by a second click. The page stays the one in view.
        limpa(false);
    }

    // Each product in its own transaction; a product gone meanwhile is passed over, one the
    // database refuses is counted.
    void atualizaProdutos(int& gravados, int& recusados, int& ignorados) {
        // Every column that aplicaLinha sets must be named in this list; a column added there has
        // to be added here as well.
        GravacaoProdutos gravacao(
            "CLASSIFICACAO_FISCAL, CEST, TRIBUTO_ICMS, TRIBUTO_PIS, TRIBUTO_COFINS, ALIQUOTA_ICMS");
        // The loop moves the cursor of the list the grids show; silenced, they do not follow it
        // row by row.
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            // False means the product could not be opened for editing because it is gone; it
            // enters none of the three counts, so they may add up to less than the rows listed.
            if (!gravacao.edita(tbtemp_.fieldByName("PRODUTO").asInteger())) {
                continue;
            }
            db::ClientDataSet& produto = gravacao.produto();
            // Required fields are refused when null, so a product is not saved without an ICMS
            // code or a row hash, even if the file row brought no code of its own.
            produto.fieldByName("TRIBUTO_ICMS").setRequired(true);
            produto.fieldByName("HASH_MD5").setRequired(true);
            if (!aplicaLinha(produto)) {
                // edita has already opened the product for editing; that edit is closed before the
                // next product is asked for.
                produto.cancel();
                ++ignorados;
                continue;
            }
            // Only Recusado counts as a failure; any other result is taken as written.
            if (gravacao.grava() == GravacaoProdutos::Resultado::Recusado) {
                ++recusados;
            } else {
                ++gravados;
            }
        }
        // The walk ends past the last row, so the cursor goes back to a real one.
        tbtemp_.first();
    }

    db::ClientDataSet filtro_;
    // The one list behind both grids. A change made in one grid has to be announced through
    // FonteDados so that the other shows it too.
    db::ClientDataSet tbtemp_;
    OrigemLista origem_ = OrigemLista::Nenhuma;
    QTabWidget* paginas_ = nullptr;
    QButtonGroup* opcao_ = nullptr;
    QStackedWidget* caixas_ = nullptr;
    QPushButton* btnfiltrar_ = nullptr;
    QPushButton* btnimportar_ = nullptr;
    QPushButton* btnatualizar_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QLineEdit* edtarquivo_ = nullptr;
    QTableView* gradeFiltro_ = nullptr;
    QTableView* gradeArquivo_ = nullptr;
    ui::ModeloGrade* modeloFiltro_ = nullptr;
    ui::ModeloGrade* modeloArquivo_ = nullptr;
    // Each code edit with the object that looks it up: line, group, subgroup, and the NCM always
    // last.
    std::vector<std::pair<QLineEdit*, forms::CampoCodigo*>> campos_;
    // True only while a filling loop runs; Enchendo sets and clears it, and podeIncluir lets rows
    // be added only then.
    bool preenchendo_ = false;
};

}  // namespace

// Makes the window known under its name; abreTela opens screens by such names. The window itself
// is created anew each time the factory is called. The name must equal the objectName set in the
// constructor, because TelaAuditoriaProduto uses that to load the window's rights again.
void registra_tela_classificacao_fiscal() {
    registerScreen(QStringLiteral("frmmov_alteracao_classificacao_fiscal"),
                   QStringLiteral("Alteração da Classificação Fiscal dos Produtos por Grupo / "
                                  "SubGrupo / Linha"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_alteracao_classificacao_fiscal>(pai);
                   });
}

}  // namespace zx::produtos
