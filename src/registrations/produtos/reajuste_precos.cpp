// The two bulk changes of subsystem 7 that work on a list in memory: a filter above, the list
// in a grid where single rows are corrected, and "Gravar" writing row by row, each in its own
// transaction, so that one refused row never holds up the rest.

#include "registrations/produtos/reajuste_precos.h"

#include "registrations/produtos/gravacao_produtos.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/codigo_barras.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace zx::produtos {

double novo_preco_reajuste(int regra, double custo, double atual, double valor) {
    double novo = valor;
    if (regra == kReajusteLucro) {
        novo = custo + custo * valor / 100.0;
    } else if (regra == kReajustePercentual) {
        novo = atual + atual * valor / 100.0;
    }
    return std::isfinite(novo) ? arredonda_valor(novo, 2) : 0.0;
}

double lucro_reajuste(double preco, double custo) {
    if (custo == 0.0) {
        return 0.0;
    }
    const double lucro = (preco - custo) / custo * 100.0;
    return std::isfinite(lucro) ? arredonda_valor(lucro, 2) : 0.0;
}

double preco_pelo_lucro_reajuste(double custo, double lucro) {
    return novo_preco_reajuste(kReajusteLucro, custo, 0.0, lucro);
}

namespace {

using TipoCampoLista = db::ColumnInfo::Type;

extern "C" {
using imprime_etiqueta_produto_t = void(const char* empresa, const char* cnpj, const char* modelo,
                                        const char* porta, int posicao, int produto,
                                        const char* codigo_barra, const char* descricao,
                                        const char* referencia, const char* tamanho,
                                        const char* cor, double preco, int fim_linha,
                                        const char* unidade_calculo, double preco_unidade_calculo);
}

void campoLista(db::ClientDataSet& ds, const char* nome, TipoCampoLista tipo, int tamanho = 0) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    ds.addFieldDef(f);
}

// A typed amount ("" reads 0); nothing when it is no number.
std::optional<double> leValor(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? std::optional<double>(0.0) : ui::leNumero(t);
}

// The audit rows of a run are filed under another screen, whose rights are loaded meanwhile;
// the window's own come back whatever happens.
class TelaAuditoria {
public:
    TelaAuditoria(const QString& outra, QString propria) : propria_(std::move(propria)) {
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, outra);
    }
    ~TelaAuditoria() { tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, propria_); }
    TelaAuditoria(const TelaAuditoria&) = delete;
    TelaAuditoria& operator=(const TelaAuditoria&) = delete;

private:
    QString propria_;
};

// Set while the list is filled, whatever ends the filling.
class Preenchimento {
public:
    explicit Preenchimento(bool& f) : f_(f) { f_ = true; }
    ~Preenchimento() { f_ = false; }
    Preenchimento(const Preenchimento&) = delete;
    Preenchimento& operator=(const Preenchimento&) = delete;

private:
    bool& f_;
};

// A filter code: digits only, read when left, F4 (or its button) its lookup, F3 its
// registration; the description beside it is read only.
struct CodigoFiltro {
    QLineEdit* codigo = nullptr;
    QToolButton* botao = nullptr;
    QLineEdit* descricao = nullptr;
    QString consulta, cadastro;
    // The description of a code of the company; false when there is none.
    std::function<bool(int, QString&)> le;

    int valor() const { return codigo->text().trimmed().toInt(); }
    // Reads the code: found, its description; otherwise both emptied.
    bool confere() {
        QString nome;
        bool ok = false;
        const int c = codigo->text().trimmed().toInt(&ok);
        ok = ok && le(c, nome);
        if (!ok) {
            codigo->clear();
        }
        descricao->setText(ok ? nome : QString());
        codigo->setModified(false);
        return ok;
    }
};

// Base of both windows: the filter line, the list in a grid and the buttons.
class JanelaAlteracaoLote : public ui::Janela {
public:
    JanelaAlteracaoLote(QWidget* pai, const char* nome, const QString& titulo) : ui::Janela(pai) {
        setObjectName(QString::fromLatin1(nome));
        setWindowTitle(titulo);
        titulo_tela_atual = titulo;
        carrega_dados_sessao();
        corpo_ = new QVBoxLayout(this);
        filtros_ = new QHBoxLayout;
        corpo_->addLayout(filtros_);
        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbproduto"));
        grade_->setMinimumSize(760, 320);
        btnfiltrar_ = botao("btnfiltrar", QStringLiteral("Filtrar"));
        btngravar_ = botao("btngravar", QStringLiteral("Gravar"));
        btnlimpar_ = botao("btnlimpar", QStringLiteral("Limpar"));
        btnsair_ = botao("btnSair", QStringLiteral("Sair"));
        connect(btnfiltrar_, &QPushButton::clicked, this,
                [this] { executa([this] { btnfiltrarClick(); }); });
        connect(btngravar_, &QPushButton::clicked, this,
                [this] { executa([this] { btngravarClick(); }); });
        connect(btnlimpar_, &QPushButton::clicked, this,
                [this] { executa([this] { btnlimparClick(); }); });
        connect(btnsair_, &QPushButton::clicked, this, &QDialog::reject);
        defineTecla(Qt::Key_F10, [this] {
            if (btngravar_->isEnabled()) {
                btngravar_->setFocus();
                btngravarClick();
            }
        });
        defineTecla(Qt::Key_F2,
                    [this] { abreTela(QStringLiteral("frmcons_produto_individual"), this); });
    }

    ~JanelaAlteracaoLote() override { hide(); }

protected:
    // The list with the product's code, description, unit and reference and the window's own
    // fields, then its grid: the code (or, when the company keys products in by reference, the
    // reference), description and unit, then `proprias`; `edicao` the first editable column.
    void montaLista(std::vector<ui::ColunaGrade> proprias, int edicao) {
        campoLista(tbtemp_, "PRODUTO", TipoCampoLista::Integer);
        campoLista(tbtemp_, "DESCRICAO_PRODUTO", TipoCampoLista::String, 120);
        campoLista(tbtemp_, "UNIDADE_PRODUTO", TipoCampoLista::String, 3);
        campoLista(tbtemp_, "REFERENCIA_PRODUTO", TipoCampoLista::String, 25);
        tbtemp_.createDataSet();
        std::vector<ui::ColunaGrade> colunas{
            {"PRODUTO", QStringLiteral("Produto"), {}, true},
            {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
            {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true}};
        colunas.insert(colunas.end(), proprias.begin(), proprias.end());
        if (verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"))) {
            colunas.front() = {"REFERENCIA_PRODUTO", QStringLiteral("Referência"), {}, true};
        }
        modelo_ = new ui::ModeloGrade(tbtemp_, grade_);
        modelo_->defineColunas(colunas);
        ui::ligaGrade(grade_, modelo_);
        grade_->setColumnWidth(1, 330);
        teclas_ = new ui::GradeItens(grade_, modelo_);
        teclas_->novaLinhaAoEntrar = false;
        // The list grows only by "Filtrar".
        teclas_->podeIncluir = [this] { return preenchendo_; };
        teclas_->saltoColuna = [edicao](int c) { return c < edicao ? edicao : c; };
        for (int c = edicao; c < static_cast<int>(colunas.size()); ++c) {
            teclas_->colunasDecimais.insert(c);
        }
        const int ultima = static_cast<int>(colunas.size()) - 1;
        teclas_->tecla = [this, ultima](int tecla, Qt::KeyboardModifiers mods) {
            if (tecla == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
                return true;
            }
            if (tecla == Qt::Key_F3) {
                produto_selecionado = 0;
                abreTela(QStringLiteral("frmcad_produto"), this);
                return true;
            }
            // Enter past the last cell of the list: on to "Gravar".
            const QModelIndex i = grade_->currentIndex();
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && i.isValid() &&
                i.column() == ultima && i.row() == modelo_->rowCount() - 1) {
                postaPendente();
                btngravar_->setFocus();
                return true;
            }
            return false;
        };
        corpo_->addWidget(grade_);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        for (auto* b : {btngravar_, btnlimpar_, btnsair_}) {
            botoes->addWidget(b);
        }
        corpo_->addLayout(botoes);
    }

    // A code filter in `onde`, its event handling included.
    CodigoFiltro& codigo(QBoxLayout* onde, const char* nome, const QString& rotulo,
                         const char* botaoNome, const char* descricaoNome, QString consulta,
                         QString cadastro, std::function<bool(int, QString&)> le) {
        auto c = std::make_unique<CodigoFiltro>();
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(rotulo, this));
        auto* linha = new QHBoxLayout;
        c->codigo = new QLineEdit(this);
        c->codigo->setObjectName(QString::fromLatin1(nome));
        c->codigo->setMaximumWidth(80);
        c->botao = new QToolButton(this);
        c->botao->setObjectName(QString::fromLatin1(botaoNome));
        c->botao->setText(QStringLiteral("..."));
        c->botao->setFocusPolicy(Qt::NoFocus);
        c->descricao = new QLineEdit(this);
        c->descricao->setObjectName(QString::fromLatin1(descricaoNome));
        c->descricao->setReadOnly(true);
        c->descricao->setFocusPolicy(Qt::NoFocus);
        c->descricao->setMinimumWidth(320);
        linha->addWidget(c->codigo);
        linha->addWidget(c->botao);
        linha->addWidget(c->descricao);
        coluna->addLayout(linha);
        onde->addLayout(coluna);
        c->consulta = std::move(consulta);
        c->cadastro = std::move(cadastro);
        c->le = std::move(le);
        c->codigo->installEventFilter(this);
        CodigoFiltro* p = c.get();
        connect(c->botao, &QToolButton::clicked, this,
                [this, p] { executa([this, p] { consultaCodigo(*p); }); });
        codigos_.push_back(std::move(c));
        return *p;
    }

    // Opens the code's lookup searching by the description shown; a code it returns is read.
    virtual void consultaCodigo(CodigoFiltro& c) {
        texto_retorno = c.descricao->text();
        codigo_retorno = 0;
        abreTela(c.consulta, this);
        if (codigo_retorno != 0) {
            c.codigo->setText(QString::number(codigo_retorno));
            c.confere();
        }
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        for (auto& c : codigos_) {
            if (alvo != c->codigo) {
                continue;
            }
            if (evento->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(evento);
                if (k->key() == Qt::Key_F4) {
                    executa([this, p = c.get()] { consultaCodigo(*p); });
                    return true;
                }
                if (k->key() == Qt::Key_F3) {
                    executa([this, p = c.get()] { abreCadastro(*p); });
                    return true;
                }
                const QString t = k->text();
                if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) {
                    QApplication::beep();
                    return true;
                }
            } else if (evento->type() == QEvent::FocusOut && c->codigo->isModified()) {
                executa([p = c.get()] { p->confere(); });
            }
            break;
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

    virtual void abreCadastro(CodigoFiltro& c) { abreTela(c.cadastro, this); }

    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        if (mostrada_) {
            return;
        }
        mostrada_ = true;
        executa([this] {
            if (!verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle())) {
                QTimer::singleShot(0, this, &QDialog::reject);
                return;
            }
            // Changing prices in bulk is a save: a user who may only consult cannot.
            btngravar_->setEnabled(permite_gravar_tela);
            btnlimparClick();
        });
    }

    void reject() override {
        tbtemp_.cancel();
        ui::Janela::reject();
    }

    virtual void btnfiltrarClick() = 0;
    virtual void btngravarClick() = 0;
    virtual void btnlimparClick() = 0;

    void esvaziaLista() {
        tbtemp_.cancel();
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            tbtemp_.first();
            while (!tbtemp_.isEmpty()) {
                tbtemp_.deleteRecord();
            }
            tbtemp_.mergeChangeLog();
        }
        ui::FonteDados::avisaMudanca(tbtemp_);
    }

    // The list read in: the grid shows it from its first row, on the column given.
    void mostraLista(int coluna) {
        tbtemp_.mergeChangeLog();
        tbtemp_.first();
        ui::FonteDados::avisaMudanca(tbtemp_);
        finaliza_barra_progresso();
        grade_->setFocus();
        if (!tbtemp_.isEmpty()) {
            grade_->setCurrentIndex(modelo_->index(0, coluna));
        }
    }

    // "Gravar"'s start: a correction typed and not yet left is kept rather than dropped, an
    // empty list refused (the focus on `foco`), the question asked; true when the writing
    // begins, under its progress window.
    bool iniciaGravacao(QWidget* foco) {
        postaPendente();
        tbtemp_.cancel();
        if (tbtemp_.isEmpty()) {
            foco->setFocus();
            mostra_mensagem(
                QStringLiteral("Não existem Produtos a serem Atualizados. Verifique..."), true);
        }
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Realmente Atualizar o Preço de Venda dos Produtos ?"))) {
            return false;
        }
        inicia_barra_progresso(0, QStringLiteral("Atualizando os Preços. Aguarde..."));
        return true;
    }

    // A cell typed and not left is posted.
    void postaPendente() {
        if (tbtemp_.state() == db::ClientDataSet::State::Edit) {
            tbtemp_.post();
        }
    }

    // A new row of the list with the product's own columns; the reference, trimmed, is the
    // code when blank.
    void novaLinhaProduto(int produto, const db::Value& descricao, const db::Value& unidade,
                          const db::Value& referencia) {
        const QString r = referencia.isNull() ? QString() : referencia.asString().trimmed();
        tbtemp_.append();
        tbtemp_.fieldByName("PRODUTO").setValue(produto);
        tbtemp_.fieldByName("DESCRICAO_PRODUTO").setValue(descricao);
        tbtemp_.fieldByName("UNIDADE_PRODUTO").setValue(unidade);
        tbtemp_.fieldByName("REFERENCIA_PRODUTO")
            .setAsString(r.isEmpty() ? QString::number(produto) : r);
    }

    QPushButton* botao(const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    }

    db::ClientDataSet tbtemp_;
    QVBoxLayout* corpo_ = nullptr;
    QHBoxLayout* filtros_ = nullptr;
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* teclas_ = nullptr;
    QPushButton* btnfiltrar_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    std::vector<std::unique_ptr<CodigoFiltro>> codigos_;
    bool mostrada_ = false;
    bool preenchendo_ = false;
};

// A rule or filter chosen by radio buttons, each showing its own page in one place.
struct Opcoes {
    QGroupBox* caixa = nullptr;
    QButtonGroup* grupo = nullptr;
    QStackedWidget* paginas = nullptr;

    int escolhida() const { return grupo->checkedId(); }
};

Opcoes opcoes(QWidget* janela, const char* nome, const QString& titulo, const QStringList& itens) {
    Opcoes o;
    o.caixa = new QGroupBox(titulo, janela);
    o.caixa->setObjectName(QString::fromLatin1(nome));
    o.grupo = new QButtonGroup(o.caixa);
    auto* l = new QVBoxLayout(o.caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], o.caixa);
        r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
        o.grupo->addButton(r, i);
        l->addWidget(r);
    }
    o.paginas = new QStackedWidget(janela);
    return o;
}

bool leDescricao(const char* sql, int codigo, QString& nome) {
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    const bool achou = st.next();
    nome = achou ? st.field(0).asString() : QString();
    return achou;
}

// ---------------------------------------------------------------------------------------------
// The items of one sales price table repriced at once, and their labels.

class Tfrmmov_alteracao_preco_tabela_produto : public JanelaAlteracaoLote {
public:
    explicit Tfrmmov_alteracao_preco_tabela_produto(QWidget* pai)
        : JanelaAlteracaoLote(
              pai, "frmmov_alteracao_preco_tabela_produto",
              QStringLiteral("Alteração do Preço dos Produtos por Tabela de Preços")) {
        auto* linhaTabela = new QHBoxLayout;
        tabela_ = &codigo(linhaTabela, "edttabela_preco_produto", QStringLiteral("Tabela de Preço"),
                          "sbtabela_preco_produto", "edtdescricao_tabela_preco",
                          QStringLiteral("frmcons_tabela_preco_venda"),
                          QStringLiteral("frmmov_tabela_preco_venda"), [](int c, QString& nome) {
                              return leDescricao(R"sql(SELECT DESCRICAO FROM MOV_TABELA_PRECO_VENDA
WHERE EMPRESA = :EMPRESA AND NUMERO = :CADASTRO)sql",
                                                 c, nome);
                          });
        auto* esquerda = new QVBoxLayout;
        esquerda->addLayout(linhaTabela);
        regra_ = opcoes(this, "rgopcao_reajuste", QStringLiteral(" Opções de Reajuste "),
                        {QStringLiteral("% Lucro"), QStringLiteral("% Reajuste"),
                         QStringLiteral("Preço Venda")});
        const char* nomes[] = {"edtpercentual_lucro", "edtpercentual_reajuste", "edtpreco_venda"};
        const QString rotulos[] = {QStringLiteral("% Lucro"), QStringLiteral("% Reajuste"),
                                   QStringLiteral("Preço de Venda")};
        for (int i = 0; i < 3; ++i) {
            auto* pagina = new QWidget(regra_.paginas);
            auto* l = new QVBoxLayout(pagina);
            l->addWidget(new QLabel(rotulos[i], pagina));
            valores_[i] = new QLineEdit(pagina);
            valores_[i]->setObjectName(QString::fromLatin1(nomes[i]));
            valores_[i]->setAlignment(Qt::AlignRight);
            valores_[i]->setMaximumWidth(120);
            l->addWidget(valores_[i]);
            regra_.paginas->addWidget(pagina);
        }
        connect(regra_.grupo, &QButtonGroup::idClicked, this,
                [this](int) { executa([this] { rgopcao_reajusteClick(); }); });
        filtros_->addLayout(esquerda);
        filtros_->addWidget(regra_.caixa);
        filtros_->addWidget(regra_.paginas, 0, Qt::AlignBottom);
        filtros_->addWidget(btnfiltrar_, 0, Qt::AlignBottom);
        filtros_->addStretch();

        campoLista(tbtemp_, "EMPRESA", TipoCampoLista::Integer);
        campoLista(tbtemp_, "NUMERO", TipoCampoLista::Integer);
        campoLista(tbtemp_, "SEQ", TipoCampoLista::Integer);
        campoLista(tbtemp_, "PRECO_CUSTO", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_VENDA_ATUAL", TipoCampoLista::Float);
        campoLista(tbtemp_, "NOVO_PRECO_VENDA", TipoCampoLista::Float);
        campoLista(tbtemp_, "PERCENTUAL_LUCRO", TipoCampoLista::Float);
        montaLista(
            {{"PRECO_VENDA_ATUAL", QStringLiteral("Preço Atual"), QStringLiteral(",0.00"), true},
             {"NOVO_PRECO_VENDA", QStringLiteral("Novo Preço"), QStringLiteral(",0.00")},
             {"PERCENTUAL_LUCRO", QStringLiteral("% Lucro"), QStringLiteral(",0.00")}},
            4);
        tbtemp_.setIndexFieldNames("PRODUTO");
        tbtemp_.fieldByName("NOVO_PRECO_VENDA").onSetText = [this](db::Field& f, const QString& t) {
            const double preco = arredonda_valor(leValor(t).value_or(0.0), 2);
            f.setValue(preco);
            tbtemp_.fieldByName("PERCENTUAL_LUCRO")
                .setValue(lucro_reajuste(preco, tbtemp_.fieldByName("PRECO_CUSTO").asFloat()));
        };
        tbtemp_.fieldByName("PERCENTUAL_LUCRO").onSetText = [this](db::Field& f, const QString& t) {
            const double lucro = arredonda_valor(leValor(t).value_or(0.0), 2);
            f.setValue(lucro);
            tbtemp_.fieldByName("NOVO_PRECO_VENDA")
                .setValue(
                    preco_pelo_lucro_reajuste(tbtemp_.fieldByName("PRECO_CUSTO").asFloat(), lucro));
        };
    }

private:
    void abreCadastro(CodigoFiltro& c) override {
        numero_documento = 0;
        JanelaAlteracaoLote::abreCadastro(c);
    }

    void rgopcao_reajusteClick() {
        const int r = std::max(regra_.escolhida(), 0);
        regra_.paginas->setCurrentIndex(r);
        valores_[r]->setFocus();
    }

    void btnlimparClick() override {
        regra_.grupo->button(kReajustePercentual)->setChecked(true);
        regra_.paginas->setCurrentIndex(kReajustePercentual);
        tabela_->codigo->clear();
        tabela_->descricao->clear();
        for (auto* v : valores_) {
            v->clear();
        }
        esvaziaLista();
        tabela_->codigo->setFocus();
    }

    double valorDaRegra(int regra) {
        static const char* const invalidos[] = {
            "Percentual do Lucro não Informado ou Inválido. Verifique...",
            "Percentual do Reajuste não Informado ou Inválido. Verifique...",
            "Preço de Venda não Informado ou Inválido. Verifique..."};
        static const char* const zerados[] = {
            "Percentual do Lucro não Informado. Verifique...",
            "Percentual do Reajuste não Informado. Verifique...",
            "Preço de Venda não Informado ou Inválido. Verifique..."};
        const QString texto = valores_[regra]->text().trimmed();
        const std::optional<double> v = texto.isEmpty() ? std::nullopt : ui::leNumero(texto);
        if (!v) {
            valores_[regra]->setFocus();
            mostra_mensagem(QString::fromUtf8(invalidos[regra]), true);
        }
        if (*v == 0.0 || (regra == kReajustePreco && *v < 0.0)) {
            valores_[regra]->setFocus();
            mostra_mensagem(QString::fromUtf8(zerados[regra]), true);
        }
        return *v;
    }

    void btnfiltrarClick() override {
        if (!tabela_->confere()) {
            tabela_->codigo->setFocus();
            mostra_mensagem(
                QStringLiteral(
                    "Tabela de Preço do Produto não Informado ou Inexistente. Verifique..."),
                true);
        }
        const int regra = std::max(regra_.escolhida(), 0);
        const double valor = valorDaRegra(regra);
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Produtos. Aguarde..."));
        esvaziaLista();
        db::Statement st(
            dm->Firebird,
            R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, P.CADASTRO, P.DESCRICAO, P.UNIDADE,
  P.REFERENCIA, I.PRECO_VENDA, P.PRECO_CUSTO
FROM MOV_TABELA_PRECO_VENDA T
LEFT OUTER JOIN MOV_IT_TABELA_PRECO_VENDA I ON (T.EMPRESA = I.EMPRESA AND T.NUMERO = I.NUMERO)
LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)
WHERE T.EMPRESA = :EMPRESA AND T.NUMERO = :NUMERO
ORDER BY P.DESCRICAO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = tabela_->valor();
        st.execute();
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            Preenchimento p(preenchendo_);
            while (st.next()) {
                if (st.field(3).isNull()) {
                    continue;  // a table without items, or an item whose product is gone
                }
                const int produto = st.field(3).asInteger();
                const double custo = arredonda_valor(st.field(8).asDouble(), 3);
                const double atual = arredonda_valor(st.field(7).asDouble(), 2);
                const double novo = novo_preco_reajuste(regra, st.field(8).asDouble(),
                                                        st.field(7).asDouble(), valor);
                novaLinhaProduto(produto, st.field(4), st.field(5), st.field(6));
                tbtemp_.fieldByName("EMPRESA").setValue(st.field(0));
                tbtemp_.fieldByName("NUMERO").setValue(st.field(1));
                tbtemp_.fieldByName("SEQ").setValue(st.field(2));
                tbtemp_.fieldByName("PRECO_CUSTO").setValue(custo);
                tbtemp_.fieldByName("PRECO_VENDA_ATUAL").setValue(atual);
                tbtemp_.fieldByName("NOVO_PRECO_VENDA").setValue(novo);
                tbtemp_.fieldByName("PERCENTUAL_LUCRO").setValue(lucro_reajuste(novo, custo));
                tbtemp_.post();
            }
        }
        mostraLista(4);
    }

    void btngravarClick() override {
        if (!iniciaGravacao(tabela_->codigo)) {
            return;
        }
        QStringList falhas;
        {
            TelaAuditoria tela(QStringLiteral("frmmov_tabela_preco_venda"), objectName());
            falhas = gravaPrecos();
        }
        finaliza_barra_progresso();
        if (!falhas.isEmpty()) {
            mostra_mensagem(
                QStringLiteral("O Preço de Venda dos Produtos abaixo não foi Atualizado:\n\n") +
                falhas.join(QLatin1Char('\n')));
        }
        if (mostra_confirmacao(QStringLiteral("Desejas Imprimir as Etiquetas dos Produtos ?"))) {
            imprimeEtiquetas();
        }
        btnlimparClick();
    }

    // Each item in its own transaction; an item gone from the table is skipped, one the
    // database refuses is rolled back and listed ("code - description: the database's text").
    QStringList gravaPrecos() {
        QStringList falhas;
        db::Provider fonte(dm->Firebird, "MOV_IT_TABELA_PRECO_VENDA");
        fonte.setSql(R"sql(SELECT EMPRESA, NUMERO, SEQ, PRECO_VENDA FROM MOV_IT_TABELA_PRECO_VENDA
WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ)sql");
        registra_historico_provider(fonte);
        db::ClientDataSet item;
        item.setProvider(&fonte);
        QString erro;
        item.onReconcileError = [&erro](db::ClientDataSet& ds, const db::Error& e, db::UpdateKind) {
            erro = e.message();
            grava_log_erro_tabela(&ds, QString::fromStdString(ds.providerName()), erro);
        };
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            fonte.param("EMPRESA") = tbtemp_.fieldByName("EMPRESA").value();
            fonte.param("NUMERO") = tbtemp_.fieldByName("NUMERO").value();
            fonte.param("SEQ") = tbtemp_.fieldByName("SEQ").value();
            item.close();
            item.open();
            if (item.isEmpty()) {
                continue;
            }
            item.edit();
            item.fieldByName("PRECO_VENDA")
                .setValue(arredonda_valor(tbtemp_.fieldByName("NOVO_PRECO_VENDA").asFloat(), 2));
            item.post();
            if (item.changeCount() == 0) {
                continue;
            }
            erro.clear();
            bool ok = false;
            try {
                ok = salva_alteracoes(dm->Firebird, item);
            } catch (const db::Error& e) {
                erro = e.message();
                grava_log_erro_tabela(&item, QString::fromStdString(item.providerName()), erro);
            }
            if (!ok) {
                item.cancelUpdates();
                falhas << QStringLiteral("%1 - %2: %3")
                              .arg(tbtemp_.fieldByName("PRODUTO").asInteger())
                              .arg(tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString().trimmed(),
                                   erro.trimmed());
            }
        }
        tbtemp_.first();
        return falhas;
    }

    // The list's products in grid order, in rows of the model's labels per row, each row ended
    // by its closing call; without the report library or its routine the rows are still walked.
    void imprimeEtiquetas() {
        if (!seleciona_modelo_etiqueta(this)) {
            return;
        }
        if (colunas_etiqueta < 1) {
            // A row that never fills would hold the print for ever.
            mostra_mensagem(
                QStringLiteral("Quantidade de Etiquetas por Linha do Modelo da Etiqueta ") +
                    modelo_etiqueta + QStringLiteral(" não Informado ou Inválido. Verifique..."),
                true);
        }
        const int porLinha = std::min(colunas_etiqueta, kMaximoEtiquetasLinha);
        inicia_barra_progresso(0, QStringLiteral("Imprimindo as Etiquetas. Aguarde..."));
        carrega_dll_relatorios();
        auto* rotina = reinterpret_cast<imprime_etiqueta_produto_t*>(
            rotina_dll_relatorios("imprime_etiqueta_produto"));
        const QByteArray empresa = dm->qryempresa.fieldByName("NOME").asString().toUtf8();
        const QByteArray cnpj = dm->qryempresa.fieldByName("CNPJ_CPF").asString().toUtf8();
        const QByteArray modelo = modelo_etiqueta.toUtf8();
        const QByteArray porta = porta_etiqueta.toUtf8();
        const auto fechaLinha = [&] {
            if (rotina) {
                rotina("", cnpj.constData(), modelo.constData(), porta.constData(), 0, 0, "", "",
                       "", "", "", 0.0, 1, "", 0.0);
            }
        };
        db::Statement st(dm->Firebird,
                         R"sql(SELECT UNIDADE_CALCULO, PRECO_UNIDADE_CALCULO FROM CAD_PRODUTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
        int k = 0;
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
                ++k;
                const int produto = tbtemp_.fieldByName("PRODUTO").asInteger();
                st.param("EMPRESA") = empresa_atual;
                st.param("CADASTRO") = produto;
                st.execute();
                QByteArray unidade;
                double precoUnidade = 0.0;
                if (st.next()) {
                    unidade = st.field(0).asString().toUtf8();
                    precoUnidade = st.field(1).asDouble();
                }
                st.close();
                if (rotina) {
                    const QByteArray texto = QByteArray::number(produto);
                    const QByteArray descricao =
                        tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString().toUtf8();
                    rotina(empresa.constData(), cnpj.constData(), modelo.constData(),
                           porta.constData(), k, produto, texto.constData(), descricao.constData(),
                           "", "", "", tbtemp_.fieldByName("NOVO_PRECO_VENDA").asFloat(), 0,
                           unidade.constData(), precoUnidade);
                }
                if (k == porLinha) {
                    fechaLinha();
                    k = 0;
                }
            }
        }
        if (k > 0) {
            fechaLinha();
        }
        libera_dll_relatorios();
        finaliza_barra_progresso();
    }

    CodigoFiltro* tabela_ = nullptr;
    Opcoes regra_;
    QLineEdit* valores_[3] = {};
};

// ---------------------------------------------------------------------------------------------
// The markup of every product of one line, group or subgroup.

struct FiltroMarkup {
    const char* nome;
    const char* rotulo;
    const char* botao;
    const char* descricao;
    const char* consulta;
    const char* cadastro;
    const char* leitura;
    const char* condicao;
    const char* parametro;
    const char* aviso;
};

const FiltroMarkup kFiltrosMarkup[] = {
    {"edtlinha_produto", "Linha do Produto", "sblinha_produto", "edtdescricao_linha_produto",
     "frmcons_linha_produto", "frmcad_linha_produto",
     "SELECT DESCRICAO FROM CAD_LINHA_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
     "   AND PR.LINHA_PRODUTO = :LINHA_PRODUTO", "LINHA_PRODUTO",
     "Linha do Produto não Informado ou Inexistente. Verifique..."},
    {"edtgrupo_produto", "Grupo do Produto", "sbgrupo_produto", "edtdescricao_grupo_produto",
     "frmcons_grupo_produto", "frmcad_grupo_produto",
     "SELECT DESCRICAO FROM CAD_GRUPO_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
     "   AND SP.GRUPO_PRODUTO = :GRUPO_PRODUTO", "GRUPO_PRODUTO",
     "Grupo do Produto não Informado ou Inexistente. Verifique..."},
    {"edtsubgrupo_produto", "SubGrupo do Produto", "sbsubgrupo_produto",
     "edtdescricao_subgrupo_produto", "frmcons_subgrupo_produto", "frmcad_subgrupo_produto",
     "SELECT COALESCE(G.DESCRICAO, '') || ' / ' || COALESCE(S.DESCRICAO, '') FROM "
     "CAD_SUBGRUPO_PRODUTO S "
     "LEFT OUTER JOIN CAD_GRUPO_PRODUTO G ON (G.EMPRESA = S.EMPRESA AND G.CADASTRO = "
     "S.GRUPO_PRODUTO) "
     "WHERE S.EMPRESA = :EMPRESA AND S.CADASTRO = :CADASTRO",
     "   AND PR.SUBGRUPO_PRODUTO = :SUBGRUPO_PRODUTO", "SUBGRUPO_PRODUTO",
     "SubGrupo do Produto não Informado ou Inexistente. Verifique..."},
};

class Tfrmmov_alteracao_markup_produto_por_grupo_subgrupo_linha : public JanelaAlteracaoLote {
public:
    explicit Tfrmmov_alteracao_markup_produto_por_grupo_subgrupo_linha(QWidget* pai)
        : JanelaAlteracaoLote(
              pai, "frmmov_alteracao_markup_produto_por_grupo_subgrupo_linha",
              QStringLiteral("Alteração do Preço dos Produtos por Grupo / SubGrupo / Linha")) {
        filtro_ = opcoes(this, "rgopcao_filtro", QStringLiteral(" Opções de Filtro "),
                         {QStringLiteral("Linha do Produto"), QStringLiteral("Grupo do Produto"),
                          QStringLiteral("SubGrupo do Produto")});
        for (const FiltroMarkup& f : kFiltrosMarkup) {
            auto* pagina = new QWidget(filtro_.paginas);
            auto* l = new QHBoxLayout(pagina);
            l->setContentsMargins(0, 0, 0, 0);
            const char* sql = f.leitura;
            codigos_filtro_.push_back(
                &codigo(l, f.nome, QString::fromUtf8(f.rotulo), f.botao, f.descricao,
                        QString::fromLatin1(f.consulta), QString::fromLatin1(f.cadastro),
                        [sql](int c, QString& nome) { return leDescricao(sql, c, nome); }));
            filtro_.paginas->addWidget(pagina);
        }
        connect(filtro_.grupo, &QButtonGroup::idClicked, this,
                [this](int) { executa([this] { rgopcao_filtroClick(); }); });
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(QStringLiteral("% Markup"), this));
        edtmarkup_ = new QLineEdit(this);
        edtmarkup_->setObjectName(QStringLiteral("edtmarkup"));
        edtmarkup_->setAlignment(Qt::AlignRight);
        edtmarkup_->setMaximumWidth(100);
        coluna->addWidget(edtmarkup_);
        filtros_->addWidget(filtro_.caixa);
        filtros_->addWidget(filtro_.paginas, 0, Qt::AlignBottom);
        filtros_->addLayout(coluna);
        filtros_->addWidget(btnfiltrar_, 0, Qt::AlignBottom);
        filtros_->addStretch();

        campoLista(tbtemp_, "MARKUP_ATUAL", TipoCampoLista::Float);
        campoLista(tbtemp_, "MARKUP", TipoCampoLista::Float);
        montaLista(
            {{"MARKUP_ATUAL", QStringLiteral("% Markup Atual"), QStringLiteral(",0.00"), true},
             {"MARKUP", QStringLiteral("% Markup Novo"), QStringLiteral(",0.00")}},
            4);
        tbtemp_.fieldByName("MARKUP").onSetText = [](db::Field& f, const QString& t) {
            f.setValue(arredonda_valor(leValor(t).value_or(0.0), 2));
        };
    }

private:
    void rgopcao_filtroClick() {
        const int f = std::max(filtro_.escolhida(), 0);
        filtro_.paginas->setCurrentIndex(f);
        codigos_filtro_[f]->codigo->setFocus();
    }

    void btnlimparClick() override {
        filtro_.grupo->button(0)->setChecked(true);
        filtro_.paginas->setCurrentIndex(0);
        for (auto* c : codigos_filtro_) {
            c->codigo->clear();
            c->descricao->clear();
        }
        edtmarkup_->clear();
        esvaziaLista();
        codigos_filtro_.front()->codigo->setFocus();
    }

    void btnfiltrarClick() override {
        const int f = std::max(filtro_.escolhida(), 0);
        CodigoFiltro& c = *codigos_filtro_[f];
        if (!c.confere()) {
            c.codigo->setFocus();
            mostra_mensagem(QString::fromUtf8(kFiltrosMarkup[f].aviso), true);
        }
        const QString texto = edtmarkup_->text().trimmed();
        const std::optional<double> markup = texto.isEmpty() ? std::nullopt : ui::leNumero(texto);
        if (!markup) {
            edtmarkup_->setFocus();
            mostra_mensagem(
                QStringLiteral("Percentual do Markup não Informado ou Inválido. Verifique..."),
                true);
        }
        const double novo = arredonda_valor(*markup, 2);
        if (novo == 0.0) {
            edtmarkup_->setFocus();
            mostra_mensagem(QStringLiteral("Percentual do Markup não Informado. Verifique..."),
                            true);
        }
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Produtos. Aguarde..."));
        esvaziaLista();
        db::Statement st(
            dm->Firebird,
            std::string(
                R"sql( SELECT PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.REFERENCIA, PR.MARKUP
FROM CAD_PRODUTO PR
LEFT OUTER JOIN CAD_LINHA_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA AND LP.CADASTRO = PR.LINHA_PRODUTO)
LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO)
 WHERE PR.EMPRESA = :EMPRESA
)sql") + kFiltrosMarkup[f].condicao +
                " ORDER BY PR.DESCRICAO");
        st.param("EMPRESA") = empresa_atual;
        st.param(kFiltrosMarkup[f].parametro) = c.valor();
        st.execute();
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            Preenchimento p(preenchendo_);
            while (st.next()) {
                const int produto = st.field(0).asInteger();
                novaLinhaProduto(produto, st.field(1), st.field(2), st.field(3));
                tbtemp_.fieldByName("MARKUP_ATUAL")
                    .setValue(st.field(4).isNull() ? 0.0
                                                   : arredonda_valor(st.field(4).asDouble(), 2));
                tbtemp_.fieldByName("MARKUP").setValue(novo);
                tbtemp_.post();
            }
        }
        mostraLista(4);
    }

    void btngravarClick() override {
        if (!iniciaGravacao(codigos_filtro_[std::max(filtro_.escolhida(), 0)]->codigo)) {
            return;
        }
        {
            TelaAuditoria tela(QStringLiteral("frmcad_produto"), objectName());
            gravaMarkups();
        }
        finaliza_barra_progresso();
        btnlimparClick();
    }

    // Each product in its own transaction; a product deleted meanwhile is skipped.
    void gravaMarkups() {
        GravacaoProdutos gravacao("MARKUP");
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            if (gravacao.edita(tbtemp_.fieldByName("PRODUTO").asInteger())) {
                gravacao.produto().fieldByName("MARKUP").setValue(
                    arredonda_valor(tbtemp_.fieldByName("MARKUP").asFloat(), 2));
                gravacao.grava();
            }
        }
        tbtemp_.first();
    }

    Opcoes filtro_;
    std::vector<CodigoFiltro*> codigos_filtro_;
    QLineEdit* edtmarkup_ = nullptr;
};

template <class T>
FabricaTela fabricaReajuste() {
    return [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<T>(pai); };
}

}  // namespace

void registra_telas_reajuste() {
    registerScreen(QStringLiteral("frmmov_alteracao_preco_tabela_produto"),
                   QStringLiteral("Alteração do Preço dos Produtos por Tabela de Preços"),
                   fabricaReajuste<Tfrmmov_alteracao_preco_tabela_produto>());
    registerScreen(QStringLiteral("frmmov_alteracao_markup_produto_por_grupo_subgrupo_linha"),
                   QStringLiteral("Alteração do Preço dos Produtos por Grupo / SubGrupo / Linha"),
                   fabricaReajuste<Tfrmmov_alteracao_markup_produto_por_grupo_subgrupo_linha>());
}

}  // namespace zx::produtos
