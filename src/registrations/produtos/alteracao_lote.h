#pragma once
// What the bulk price windows of the products share: a filter above, the list in memory in a
// grid where single rows are corrected, "Gravar" writing row by row each in its own
// transaction, and the price labels of the list. Included only by those windows.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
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
#include "platform/ui/numero_editado.h"
#include "registrations/produtos/reajuste_precos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zx::produtos::lote {

using TipoCampoLista = db::ColumnInfo::Type;

inline void campoLista(db::ClientDataSet& ds, const char* nome, TipoCampoLista tipo, int tamanho = 0) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    ds.addFieldDef(f);
}

// A typed amount ("" reads 0); nothing when it is no number.
inline std::optional<double> leValor(const QString& texto) {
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
    QLabel* rotulo = nullptr;
    QLabel* rotuloDescricao = nullptr;  // only when the window names the description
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

struct ConjuntosProdutos;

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
        exige_privilegio_tela(dm->Firebird, *this, [this] {
            // Changing prices in bulk is a save: a user who may only consult cannot.
            btngravar_->setEnabled(permite_gravar_tela);
            btnlimparClick();
        });
    }

    ~JanelaAlteracaoLote() override { hide(); }

protected:
    // The list with the product's code, description, unit and reference and the window's own
    // fields, then its grid: the code (or, when the company keys products in by reference, the
    // reference), description and unit, then `proprias`; `edicao` the first editable column.
    // With `referenciaPropria` the reference is a column of its own after the description.
    void montaLista(std::vector<ui::ColunaGrade> proprias, int edicao,
                    bool referenciaPropria = false) {
        campoLista(tbtemp_, "PRODUTO", TipoCampoLista::Integer);
        campoLista(tbtemp_, "DESCRICAO_PRODUTO", TipoCampoLista::String, 120);
        campoLista(tbtemp_, "UNIDADE_PRODUTO", TipoCampoLista::String, 3);
        campoLista(tbtemp_, "REFERENCIA_PRODUTO", TipoCampoLista::String, 25);
        tbtemp_.createDataSet();
        std::vector<ui::ColunaGrade> colunas{
            {"PRODUTO", QStringLiteral("Produto"), {}, true},
            {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
            {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true}};
        if (referenciaPropria) {
            colunas.insert(colunas.begin() + 2, {"REFERENCIA_PRODUTO", QStringLiteral("Referência")});
        }
        colunas.insert(colunas.end(), proprias.begin(), proprias.end());
        if (!referenciaPropria &&
            verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"))) {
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
                         QString cadastro, std::function<bool(int, QString&)> le,
                         const QString& rotuloDescricao = {}) {
        auto c = std::make_unique<CodigoFiltro>();
        auto* coluna = new QVBoxLayout;
        c->rotulo = new QLabel(rotulo, this);
        if (rotuloDescricao.isEmpty()) {
            coluna->addWidget(c->rotulo);
        } else {
            c->rotuloDescricao = new QLabel(rotuloDescricao, this);
            auto* rotulos = new QHBoxLayout;
            rotulos->addWidget(c->rotulo);
            rotulos->addWidget(c->rotuloDescricao, 1);
            coluna->addLayout(rotulos);
        }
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

    // The set option "rgopcao_filtro" with `itens`, and the code page of the first
    // `rotulos.size()` sets labelled so; choosing a set shows its page.
    void montaConjuntos(ConjuntosProdutos& conjuntos, const QStringList& itens, const QStringList& rotulos);

    void reject() override {
        tbtemp_.cancel();
        ui::Janela::reject();
    }

    virtual void btnfiltrarClick() = 0;
    virtual void btngravarClick() = 0;
    virtual void btnlimparClick() = 0;

    void esvaziaLista() {
        ui::FonteDados::esvazia(tbtemp_);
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
    bool iniciaGravacao(QWidget* foco,
                        const QString& pergunta = QStringLiteral(
                            "Desejas Realmente Atualizar o Preço de Venda dos Produtos ?")) {
        postaPendente();
        tbtemp_.cancel();
        if (tbtemp_.isEmpty()) {
            foco->setFocus();
            mostra_mensagem(
                QStringLiteral("Não existem Produtos a serem Atualizados. Verifique..."), true);
        }
        if (!mostra_confirmacao(pergunta)) {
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

    // The list's products in grid order, one label each, with the price of `campoPreco` and the
    // code `codigoTexto` gives (the product code when none).
    void imprimeEtiquetas(const char* campoPreco,
                          const std::function<QString(int)>& codigoTexto = {}) {
        if (!seleciona_modelo_etiqueta(this)) {
            return;
        }
        std::vector<EtiquetaProduto> etiquetas;
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
                EtiquetaProduto e;
                e.produto = tbtemp_.fieldByName("PRODUTO").asInteger();
                e.codigo_barra = codigoTexto ? codigoTexto(e.produto) : QString::number(e.produto);
                e.descricao = tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString();
                e.preco = tbtemp_.fieldByName(campoPreco).asFloat();
                etiquetas.push_back(std::move(e));
            }
        }
        imprime_etiquetas_produto(etiquetas);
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
    bool preenchendo_ = false;
};

// A rule or filter chosen by radio buttons, each showing its own page in one place.
struct Opcoes {
    QGroupBox* caixa = nullptr;
    QButtonGroup* grupo = nullptr;
    QStackedWidget* paginas = nullptr;

    int escolhida() const { return grupo->checkedId(); }
};

inline Opcoes opcoes(QWidget* janela, const char* nome, const QString& titulo, const QStringList& itens) {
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

// The text a price label's barcode carries: with "Simples" or "Grade" barcodes (and products
// not keyed by reference) the product's first barcode by sequence, else (or when it has none)
// the product's code.
inline std::function<QString(int)> codigo_etiqueta_empresa() {
    const bool porReferencia =
        verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"));
    const QString tipoBarras = dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString();
    const bool usaBarras = !porReferencia && (tipoBarras == QLatin1String("Simples") ||
                                              tipoBarras == QLatin1String("Grade"));
    return [usaBarras](int produto) {
        if (usaBarras) {
            db::Statement st(dm->Firebird, R"sql(SELECT FIRST 1 CODIGO_BARRA
FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO ORDER BY SEQ)sql");
            st.param("EMPRESA") = empresa_atual;
            st.param("PRODUTO") = produto;
            st.execute();
            if (st.next() && !st.field(0).asString().trimmed().isEmpty()) {
                return st.field(0).asString().trimmed();
            }
        }
        return QString::number(produto);
    };
}

// The value typed for a price rule (profit, adjustment, price); a missing or invalid one, a
// zero, or a price below zero is refused with its message and the focus on its field.
inline double valor_regra_reajuste(QLineEdit* const (&valores)[3], int regra) {
    static const char* const invalidos[] = {
        "Percentual do Lucro não Informado ou Inválido. Verifique...",
        "Percentual do Reajuste não Informado ou Inválido. Verifique...",
        "Preço de Venda não Informado ou Inválido. Verifique..."};
    static const char* const zerados[] = {
        "Percentual do Lucro não Informado. Verifique...",
        "Percentual do Reajuste não Informado. Verifique...",
        "Preço de Venda não Informado ou Inválido. Verifique..."};
    const QString texto = valores[regra]->text().trimmed();
    const std::optional<double> v = texto.isEmpty() ? std::nullopt : ui::leNumero(texto);
    if (!v) {
        valores[regra]->setFocus();
        mostra_mensagem(QString::fromUtf8(invalidos[regra]), true);
    }
    if (*v == 0.0 || (regra == kReajustePreco && *v < 0.0)) {
        valores[regra]->setFocus();
        mostra_mensagem(QString::fromUtf8(zerados[regra]), true);
    }
    return *v;
}

// A new price typed recomputes the profit over the cost; a profit typed, the price. A cell left
// as it was changes neither (the rounded profit would give back another price).
inline void liga_edicao_preco_lucro(db::ClientDataSet& lista) {
    lista.fieldByName("NOVO_PRECO_VENDA").onSetText = [&lista](db::Field& f, const QString& t) {
        if (!ui::numeroDaCelula(f, t, 2).alterado) {
            return;
        }
        const double preco = arredonda_valor(leValor(t).value_or(0.0), 2);
        f.setValue(preco);
        lista.fieldByName("PERCENTUAL_LUCRO")
            .setValue(lucro_reajuste(preco, lista.fieldByName("PRECO_CUSTO").asFloat()));
    };
    lista.fieldByName("PERCENTUAL_LUCRO").onSetText = [&lista](db::Field& f, const QString& t) {
        if (!ui::numeroDaCelula(f, t, 2).alterado) {
            return;
        }
        const double lucro = arredonda_valor(leValor(t).value_or(0.0), 2);
        f.setValue(lucro);
        lista.fieldByName("NOVO_PRECO_VENDA")
            .setValue(preco_pelo_lucro_reajuste(lista.fieldByName("PRECO_CUSTO").asFloat(), lucro));
    };
}

// The first column of the code's row; the company is bound only when the query names it.
inline bool leDescricao(const char* sql, int codigo, QString& nome) {
    db::Statement st(dm->Firebird, sql);
    if (std::string_view(sql).find(":EMPRESA") != std::string_view::npos) {
        st.param("EMPRESA") = empresa_atual;
    }
    st.param("CADASTRO") = codigo;
    st.execute();
    const bool achou = st.next();
    nome = achou ? st.field(0).asString() : QString();
    return achou;
}


// A set the products of a bulk change are chosen by: its code field, button and description,
// lookup, registration, the read of its description, the condition over the products read by
// kProdutosPorConjunto with its parameter, and the message for a code not found.
struct ConjuntoProdutos {
    const char* nome;
    const char* botao;
    const char* descricao;
    const char* consulta;
    const char* cadastro;
    const char* leitura;
    const char* condicao;
    const char* parametro;
    const char* aviso;
};

// Line, group (the subgroup's), subgroup and family, in the order the windows offer them.
inline const ConjuntoProdutos kConjuntosProdutos[] = {
    {"edtlinha_produto", "sblinha_produto", "edtdescricao_linha_produto", "frmcons_linha_produto",
     "frmcad_linha_produto",
     "SELECT DESCRICAO FROM CAD_LINHA_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
     " AND PR.LINHA_PRODUTO = :LINHA_PRODUTO", "LINHA_PRODUTO",
     "Linha do Produto não Informado ou Inexistente. Verifique..."},
    {"edtgrupo_produto", "sbgrupo_produto", "edtdescricao_grupo_produto", "frmcons_grupo_produto",
     "frmcad_grupo_produto",
     "SELECT DESCRICAO FROM CAD_GRUPO_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
     " AND SP.GRUPO_PRODUTO = :GRUPO_PRODUTO", "GRUPO_PRODUTO",
     "Grupo do Produto não Informado ou Inexistente. Verifique..."},
    {"edtsubgrupo_produto", "sbsubgrupo_produto", "edtdescricao_subgrupo_produto",
     "frmcons_subgrupo_produto", "frmcad_subgrupo_produto",
     "SELECT COALESCE(G.DESCRICAO, '') || ' / ' || COALESCE(S.DESCRICAO, '') "
     "FROM CAD_SUBGRUPO_PRODUTO S LEFT OUTER JOIN CAD_GRUPO_PRODUTO G "
     "ON (G.EMPRESA = S.EMPRESA AND G.CADASTRO = S.GRUPO_PRODUTO) "
     "WHERE S.EMPRESA = :EMPRESA AND S.CADASTRO = :CADASTRO",
     " AND PR.SUBGRUPO_PRODUTO = :SUBGRUPO_PRODUTO", "SUBGRUPO_PRODUTO",
     "SubGrupo do Produto não Informado ou Inexistente. Verifique..."},
    {"edtfamilia", "sbfamilia", "edtdescricao_familia", "frmcons_familia", "frmcad_familia",
     "SELECT DESCRICAO FROM CAD_FAMILIA WHERE CADASTRO = :CADASTRO", " AND PR.FAMILIA = :FAMILIA",
     "FAMILIA", "Família do produto não informada ou inexistente. Verifique..."},
};

// The company's products with their line, their subgroup and the subgroup's group, which a
// set's condition follows; the group is the subgroup's, not the product's own column.
inline constexpr const char* kProdutosPorConjunto = R"sql(
FROM CAD_PRODUTO PR
LEFT OUTER JOIN CAD_LINHA_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA AND LP.CADASTRO = PR.LINHA_PRODUTO)
LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO)
WHERE PR.EMPRESA = :EMPRESA)sql";

// The set option of a window and its code pages.
struct ConjuntosProdutos {
    Opcoes opcao;
    std::vector<CodigoFiltro*> codigos;

    int escolhido() const { return std::max(opcao.escolhida(), 0); }
    const ConjuntoProdutos& conjunto() const { return kConjuntosProdutos[escolhido()]; }
    CodigoFiltro& codigo() const { return *codigos[static_cast<std::size_t>(escolhido())]; }
    void mostra() {
        opcao.paginas->setCurrentIndex(escolhido());
        codigo().codigo->setFocus();
    }
    // Back to the first set, every code emptied.
    void limpa() {
        opcao.grupo->button(0)->setChecked(true);
        opcao.paginas->setCurrentIndex(0);
        for (auto* c : codigos) {
            c->codigo->clear();
            c->descricao->clear();
        }
    }
    // The chosen set's code, read; one not found is refused with the set's message.
    CodigoFiltro& confere() {
        CodigoFiltro& c = codigo();
        if (!c.confere()) {
            c.codigo->setFocus();
            mostra_mensagem(QString::fromUtf8(conjunto().aviso), true);
        }
        return c;
    }
    // The chosen set's products: `colunas` read with kProdutosPorConjunto and its condition.
    std::string consulta(const char* colunas) const {
        return std::string(colunas) + kProdutosPorConjunto + conjunto().condicao;
    }
};

inline void JanelaAlteracaoLote::montaConjuntos(ConjuntosProdutos& conjuntos, const QStringList& itens,
                                                const QStringList& rotulos) {
    conjuntos.opcao = opcoes(this, "rgopcao_filtro", QStringLiteral(" Opções de Filtro "), itens);
    for (int i = 0; i < static_cast<int>(rotulos.size()); ++i) {
        const ConjuntoProdutos& f = kConjuntosProdutos[i];
        auto* pagina = new QWidget(conjuntos.opcao.paginas);
        auto* l = new QHBoxLayout(pagina);
        l->setContentsMargins(0, 0, 0, 0);
        conjuntos.codigos.push_back(&codigo(l, f.nome, rotulos[i], f.botao, f.descricao,
                                            QString::fromLatin1(f.consulta), QString::fromLatin1(f.cadastro),
                                            [&f](int c, QString& nome) { return leDescricao(f.leitura, c, nome); }));
        conjuntos.opcao.paginas->addWidget(pagina);
    }
    connect(conjuntos.opcao.grupo, &QButtonGroup::idClicked, this,
            [&conjuntos](int) { executa([&conjuntos] { conjuntos.mostra(); }); });
}

}  // namespace zx::produtos::lote
