/*
 * Builds the product window's item grids from a table of setup functions and gives them common
 * behaviour. A setup function fills a Grade with SQL, columns and optional rules, and the
 * constructor then wraps those rules in the provider, dataset, model and key handling. carrega
 * points the grids at a product, gravacao hands their datasets to the save, and concluiGravacao
 * must follow with the outcome, because photo files wait in Estado until then. Deletion has the
 * same two steps, excluiItens inside the transaction and concluiExclusao after it. The rules share
 * Estado by reference.
 */
#include "registrations/produtos/grades_produto.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "app/registro_telas.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "registrations/produtos/fotos_produto.h"
#include "registrations/produtos/grades_produto_interno.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <limits>

namespace zx::produtos {

using EstadoDs = db::ClientDataSet::State;

namespace {

bool editandoGrade(const db::ClientDataSet& ds) {
    return ds.state() == EstadoDs::Edit || ds.state() == EstadoDs::Insert;
}

// Copied from the company row once, in the constructor. sw looks up these copies, so a switch
// missing from this list reads as an empty string.
const char* const kSwitches[] = {"TIPO_CODIGO_BARRAS",          "UTILIZA_FORNECEDOR_COD_BARRAS",
                                 "VALIDAR_CODIGO_BARRA_PRODUTO", "GERA_CODIGO_BARRA",
                                 "TIPO_GERACAO_CODIGO_BARRA",    "DIGITO_CODIGO_BARRA",
                                 "XML_PESQUISA_CODIGO_BARRA",    "ALTERAR_ESTOQUE_PRODUTO",
                                 "UTILIZA_COMPOSICAO_PRODUTO",   "USA_INFO_COMPLEMENTAR_PRODUTOS",
                                 "USA_GRADE_FORNECEDOR_COMPRA",  "USA_GRADE_FORNECEDOR_PEDIDO",
                                 "GRAVA_ESPELHO_XML_COMPRA"};

}  // namespace

// --- shared by the grids ---

std::vector<db::Value> le_primeira(const std::string& sql, const db::Value& p, int colunas) {
    return le_primeira(sql, std::vector<db::Value>{p}, colunas);
}

// The leading "0" turns blank text into 0 without an error: "12" is read as "012", which is 12 in
// base ten, while "-5" becomes "0-5", fails and gives 0.
long long inteiro_digitado(const QString& s) {
    bool ok = false;
    const long long n = (QLatin1Char('0') + s.trimmed()).toLongLong(&ok);
    // Codes are integers: a longer number names no row (cut down, it would name another one).
    return ok && n <= std::numeric_limits<int>::max() ? n : 0;
}

bool na_ultima_linha(GradesProduto::Grade& g) {
    return g.modelo->linhaAtual() >= g.modelo->rowCount() - 1;
}

int coluna_atual(GradesProduto::Grade& g) {
    return g.view->currentIndex().column();
}

// A row already in Edit or Insert keeps what was typed. From Browse, beforeEdit can stop the
// change with Abort when the product is not editable.
void edita(db::ClientDataSet& ds) {
    if (ds.state() == EstadoDs::Browse) {
        ds.edit();
    }
}

void proxima_linha(GradesProduto::Grade& g) {
    const int linha = g.modelo->linhaAtual();
    if (linha + 1 < g.modelo->rowCount()) {
        g.view->setCurrentIndex(g.modelo->index(linha + 1, 0));
    } else {
        // Posted before the new row is asked for: if the post throws, no new row is opened.
        if (editandoGrade(g.cds)) {
            g.cds.post();
        }
        g.grade->novaLinha();
    }
}

// Sets code and name together from one lookup; both become null when nobody has the code, and the
// result tells which happened. Opening the row for editing is left to the caller.
bool preenche_fornecedor(db::ClientDataSet& ds, const db::Value& codigo) {
    const auto r = le_primeira("SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :P", codigo, 2);
    ds.fieldByName("FORNECEDOR").setValue(r.empty() ? db::Value() : r[0]);
    ds.fieldByName("NOME_FORNECEDOR").setValue(r.empty() ? db::Value() : r[1]);
    return !r.empty();
}

void consulta_fornecedor(GradesProduto::Estado& e, db::ClientDataSet& ds) {
    // The search window is driven by globals: the current name goes in, the chosen code comes
    // back. codigo_retorno is zeroed first so that closing without a choice is not mistaken for an
    // earlier result.
    texto_retorno = ds.fieldByName("NOME_FORNECEDOR").asString();
    codigo_retorno = 0;
    consulta_clientes = consulta_vendedores = consulta_funcionarios = consulta_transportadoras = consulta_convenios =
        false;
    consulta_fornecedores = true;
    origem_dados = QStringLiteral("Servidor");
    abreTela(QStringLiteral("frmcons_pessoa"), e.janela);
    if (codigo_retorno != 0) {
        // Opened only after a choice was made, so a cancelled search leaves the row in its state.
        edita(ds);
        preenche_fornecedor(ds, db::Value(codigo_retorno));
    }
}

void cadastro_pessoa(GradesProduto::Estado& e) {
    limpa_selecao_pessoa();
    abreTela(QStringLiteral("frmcad_pessoa"), e.janela);  // then this window's caption and rights again
}

// Company 1 and product 25 give Foto/Produto/Produto_01_25 under the server folder. The company is
// padded to two digits, longer numbers are kept whole, and the product code is used as it is.
QString pasta_fotos_produto(int empresa, const QString& produto) {
    return QDir(diretorio_servidor).filePath(QStringLiteral("Foto/Produto/Produto_") +
                                             QStringLiteral("%1").arg(empresa, 2, 10, QLatin1Char('0')) +
                                             QLatin1Char('_') + produto);
}

QString arquivo_foto_produto(int empresa, const QString& produto, int seq, const QString& extensao) {
    // A seq of 3 becomes "03.jpg" and 112 stays "112.jpg".
    return pasta_fotos_produto(empresa, produto) + QLatin1Char('/') +
           QStringLiteral("%1").arg(seq, 2, 10, QLatin1Char('0')) + extensao;
}

// --- the grids' state ---

QString GradesProduto::Estado::sw(const char* campo) const {
    const auto it = interruptores.find(campo);
    return it == interruptores.end() ? QString() : it->second;
}

// Throws for an unknown name, where the public lista and grade return nullptr. Names are compared
// as text, not as pointers.
GradesProduto::Grade& GradesProduto::Estado::grade(const char* tabela) {
    for (auto& g : grades) {
        if (std::string(g->tabela) == tabela) {
            return *g;
        }
    }
    throw std::out_of_range(tabela);
}

QWidget* GradesProduto::Estado::pagina(Pagina p) {
    // The reference into the map stores the new page in its slot. The page is made hidden on first
    // request and owned by the window; grids that name the same Pagina share it and its layout.
    auto*& w = paginas[p];
    if (!w) {
        w = new QWidget(janela);
        w->hide();
        new QVBoxLayout(w);
    }
    return w;
}

bool GradesProduto::Estado::visivel(Pagina p) const {
    const QString tipo = sw("TIPO_CODIGO_BARRAS");
    switch (p) {
        case Pagina::CodigoBarra:
            return tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade") ||
                   tipo == QString::fromUtf8("Nº Série");
        case Pagina::Composicao:
            return ligado("UTILIZA_COMPOSICAO_PRODUTO");
        case Pagina::GradeFornecedor:
            return ligado("USA_GRADE_FORNECEDOR_COMPRA") || ligado("USA_GRADE_FORNECEDOR_PEDIDO");
        case Pagina::Variacao:
        case Pagina::Caracteristicas:
            return ligado("USA_INFO_COMPLEMENTAR_PRODUTOS");
        case Pagina::Foto:
        case Pagina::PrecoQuantidade:
            return true;
    }
    return false;
}

// --- the common behaviour ---

GradesProduto::GradesProduto(QWidget* janela, Regras regras) : e_(std::make_unique<Estado>()) {
    Estado& e = *e_;
    e.janela = janela;
    e.regras = std::move(regras);
    for (const char* s : kSwitches) {
        if (auto* f = dm->qryempresa.active() ? dm->qryempresa.findField(s) : nullptr) {
            e.interruptores[s] = f->asString().trimmed();
        }
    }
    // In the order they are written.
    const std::pair<const char*, void (*)(Estado&, Grade&)> ordem[] = {
        {"CAD_IT_PRODUTO_COMPOSICAO", monta_composicao},
        {"CAD_IT_PRODUTO_CODIGO_BARRA", monta_codigo_barra},
        {"CAD_IT_PRODUTO_GRADE_FORNECEDOR", monta_grade_fornecedor},
        {"CAD_IT_PRODUTO_FOTO", monta_foto},
        {"CAD_IT_PRODUTO_VARIACAO", monta_variacao},
        {"CAD_IT_PRODUTO_PRECO_POR_QTDE", monta_preco_quantidade},
        {"CAD_IT_PRODUTO_ESPECIF_TECNICA", monta_especificacao},
        {"CAD_IT_PRODUTO_DIMENSAO", monta_dimensao},
    };
    // All grids exist before the first is set up, so a rule can look up another by table name. The
    // unique_ptr gives each a fixed address, which the lambdas' references rely on.
    for (const auto& [tabela, monta] : ordem) {
        auto g = std::make_unique<Grade>();
        g->tabela = tabela;
        e.grades.push_back(std::move(g));
    }
    for (std::size_t i = 0; i < e.grades.size(); ++i) {
        Grade& g = *e.grades[i];
        // The grid's own columns and rules first: the common behaviour wraps them.
        ordem[i].second(e, g);
        g.provider = std::make_unique<db::Provider>(dm->Firebird, g.tabela);
        g.provider->setUpdateTableName(g.tabela);
        g.provider->setSql(g.sql);
        g.provider->param("EMPRESA") = db::Value(empresa_atual);
        g.provider->param("PRODUTO") = db::Value(0);
        // Rows of a new product carry the code it takes inside the same apply.
        g.provider->beforeUpdateRecord = [&g, &e](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
            // codigo_novo is optional and may yield null. Without a g.aplicando rule, inserted
            // rows get the new code in their link column, whatever onNewRecord put there; with
            // one, that rule receives the code and the delta of each update instead.
            db::Value novo = e.regras.codigo_novo ? e.regras.codigo_novo() : db::Value();
            if (kind == db::UpdateKind::Insert && !novo.isNull() && !g.aplicando) {
                delta.setNewValue(g.ligacao, novo);
            }
            if (g.aplicando) {
                g.aplicando(novo, delta);
            }
        };
        g.cds.setProvider(g.provider.get());
        auto& ds = g.cds;
        ds.onNewRecord = [&g, &e](db::ClientDataSet& d) {
            // Order matters: company, product and SEQ come before g.novaLinha, which may read
            // them, as the photo grid does for its description.
            d.fieldByName("EMPRESA").setValue(db::Value(empresa_atual));
            if (std::string(g.tabela) != "CAD_IT_PRODUTO_VARIACAO") {
                d.fieldByName(g.ligacao).setValue(e.regras.codigo());
            }
            if (g.seq && g.grade) {
                d.fieldByName(g.seq).setValue(db::Value(g.grade->proximaSequencia()));
            }
            if (g.novaLinha) {
                g.novaLinha(d);
            }
        };
        ds.beforeEdit = [&e](db::ClientDataSet&) {
            if (!e.regras.editavel()) {
                throw Abort();
            }
        };
        ds.afterPost = [&g](db::ClientDataSet& d) {
            if (g.vazia && g.vazia(d)) {
                d.deleteRecord();
                return;  // the deletion runs the after-rules
            }
            if (g.depois) {
                g.depois(d);
            }
        };
        ds.afterDelete = [&g](db::ClientDataSet& d) {
            if (g.depois) {
                g.depois(d);
            }
        };
        registra_tratamento_erro(ds);
        ds.open();
        for (const auto& [nome, expressao] : g.agregados) {
            ds.addAggregate(nome, expressao);
        }

        g.view = new QTableView(e.pagina(g.pagina));
        e.pagina(g.pagina)->layout()->addWidget(g.view);
        for (auto* w : g.abaixo) {
            e.pagina(g.pagina)->layout()->addWidget(w);
        }
        g.view->setObjectName(QLatin1String(g.nome));
        g.modelo = g.criaModelo ? g.criaModelo(ds) : new ui::ModeloGrade(ds);
        // The view owns the model, so deleting the view in the destructor takes the model with it.
        g.modelo->setParent(g.view);
        g.modelo->defineColunas(g.colunas);
        ui::ligaGrade(g.view, g.modelo);
        g.grade = new ui::GradeItens(g.view, g.modelo);
        if (g.seq) {
            g.grade->numeraPor(g.seq);
        }
        g.grade->podeIncluir = e.regras.editavel;
        g.grade->aoEntrar = [&e, &g] {
            e.regras.entra();
            if (editandoGrade(g.cds)) {
                g.cds.cancel();
            }
            if (g.entrando) {
                g.entrando();
            }
        };
        g.grade->novaLinhaAoEntrar = g.novaLinhaAoEntrar;
        if (g.duploClique) {
            QObject::connect(g.view, &QTableView::doubleClicked, g.view,
                             [&g] { ui::Janela::executa([&g] { g.duploClique(); }); });
        }
        g.grade->saltoColuna = g.salto;
        g.grade->colunasDecimais = g.decimais;
        // A grid's own intocada rule replaces the test for an empty row; with neither rule, no row
        // counts as untouched.
        g.grade->linhaIntocada = [&g] { return g.intocada ? g.intocada() : g.vazia && g.vazia(g.cds); };
        // Without a pergunta rule the answer is false and no question is shown.
        g.grade->confirmaExclusao = [&g] { return g.pergunta && mostra_confirmacao(g.pergunta(g.cds)); };
        g.grade->tecla = [&g, &e](int k, Qt::KeyboardModifiers mods) {
            // True means the key was dealt with here; false leaves it to the grid. Editability is
            // asked again on each key press.
            const bool editavel = e.regras.editavel();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier) {
                if (g.saiComEnter && g.saiComEnter()) {
                    // The blank row is dropped before focus moves on, so pendentes does not count
                    // it as an open edit.
                    if (editandoGrade(g.cds) && g.vazia && g.vazia(g.cds)) {
                        g.cds.cancel();
                    }
                    if (g.destinoEnter) {
                        g.destinoEnter();
                    }
                    if (!g.enterSegue) {
                        return true;
                    }
                }
                // On a read-only product Enter walks to the next widget in the focus chain instead
                // of through the columns.
                if (!editavel) {
                    if (auto* proximo = g.view->nextInFocusChain()) {
                        proximo->setFocus(Qt::TabFocusReason);
                    }
                    return true;
                }
                return false;
            }
            if (mods != Qt::NoModifier) {
                return false;
            }
            // Asked before the function keys, so a grid's own rule can take over F3, F4 or F9, on
            // a read-only product too.
            if (g.tecla_extra && g.tecla_extra(k)) {
                return true;
            }
            // The key counts as handled even when the action is withheld, so a read-only product
            // swallows F4. sempre lets F3 through regardless.
            const auto roda = [&](const std::function<void()>& f, bool sempre = false) {
                if (f && (editavel || sempre)) {
                    f();
                }
                return true;
            };
            // A negative colunaF4 allows F4 in any column; otherwise the cursor must be in that
            // one.
            if (k == Qt::Key_F4 && g.f4 && (g.colunaF4 < 0 || coluna_atual(g) == g.colunaF4)) {
                return roda(g.f4);
            }
            if (k == Qt::Key_F3 && g.f3 && coluna_atual(g) == g.colunaF4) {
                return roda(g.f3, true);
            }
            if (k == Qt::Key_F9 && g.f9) {
                return roda(g.f9);
            }
            if (k == Qt::Key_Delete && !editavel) {
                return true;
            }
            return false;
        };
    }
    for (auto& g : e.grades) {
        if (g->ganchos) {
            g->ganchos();
        }
        g->modelo->recarrega();
    }
}

GradesProduto::~GradesProduto() {
    for (auto& g : e_->grades) {
        delete g->view;  // the grid goes while the rows it reads still live
        // These rules reach into Estado and the window's callbacks; they are detached before
        // cancel so that none of the four runs during teardown.
        g->cds.onNewRecord = nullptr;
        g->cds.beforePost = nullptr;
        g->cds.afterPost = nullptr;
        g->cds.afterDelete = nullptr;
        if (g->cds.active()) {
            g->cds.cancel();
        }
    }
}

QWidget* GradesProduto::pagina(Pagina p) {
    const auto it = e_->paginas.find(p);
    return it == e_->paginas.end() ? nullptr : it->second;
}

QString GradesProduto::titulo(Pagina p) const {
    switch (p) {
        case Pagina::CodigoBarra:
            return e_->sw("TIPO_CODIGO_BARRAS") == QString::fromUtf8("Nº Série") ? QString::fromUtf8("Número de Série")
                                                                                  : QString::fromUtf8("Código de Barra");
        case Pagina::Composicao:
            return QString::fromUtf8(" Composição do Produto ");
        case Pagina::GradeFornecedor:
            return QStringLiteral(" Grade Fornecedor ");
        case Pagina::Foto:
            return QStringLiteral(" Foto ");
        case Pagina::Variacao:
            return QString::fromUtf8(" Variação do Produto ");
        case Pagina::Caracteristicas:
            return QString::fromUtf8(" Características Complementares ");
        case Pagina::PrecoQuantidade:
            return QStringLiteral("Percentual de Desconto por Quantidade");
    }
    return {};
}

bool GradesProduto::paginaVisivel(Pagina p) const {
    return e_->visivel(p);
}

// A null code, as for a new product, is queried as 0. The company parameter is set again at each
// load, since empresa_atual is a global.
void GradesProduto::carrega(const db::Value& codigo) {
    Estado& e = *e_;
    for (auto& g : e.grades) {
        if (editandoGrade(g->cds)) {
            g->cds.cancel();
        }
        g->cds.close();
        g->provider->param("EMPRESA") = db::Value(empresa_atual);
        g->provider->param("PRODUTO") = codigo.isNull() ? db::Value(0) : codigo;
        g->cds.open();
    }
    // Pending pictures are keyed by SEQ alone, so those of the previous product would show up on
    // this one's rows. They go before the after-rules below read them.
    e.fotos_novas.clear();
    e.fotos_excluidas.clear();
    e.excluiu_foto = false;
    // Fields are made again at each open: their typing rules with them.
    for (auto& g : e.grades) {
        if (g->ganchos) {
            g->ganchos();
        }
        // For a null code each grid's after-rule runs here; for a real one just the photo rule
        // runs, further down.
        if (g->depois && codigo.isNull()) {
            g->depois(g->cds);
        }
        g->modelo->recarrega();
    }
    auto& v = e.grade("CAD_IT_PRODUTO_VARIACAO").cds;
    v.first();
    // The group is the CADASTRO of the first variation row, or 0 when there is none.
    e.grupo_variacao = v.isEmpty() ? 0 : v.fieldByName("CADASTRO").asInteger();
    e.proprio_variacao = 0;
    auto& f = e.grade("CAD_IT_PRODUTO_FOTO");
    f.cds.first();
    if (f.depois) {
        f.depois(f.cds);
    }
}

void GradesProduto::cancelaLinhas() {
    for (auto& g : e_->grades) {
        if (editandoGrade(g->cds)) {
            g->cds.cancel();
        }
    }
}

bool GradesProduto::pendentes() const {
    // Picture changes live outside the datasets, so they are tested on their own. An open row
    // counts below even before it is posted.
    if (!e_->fotos_novas.empty() || !e_->fotos_excluidas.empty()) {
        return true;
    }
    for (const auto& g : e_->grades) {
        if (g->cds.active() && (g->cds.changeCount() > 0 || editandoGrade(g->cds))) {
            return true;
        }
    }
    return false;
}

// The order is that of ordem in the constructor, compositions first. The datasets still belong to
// this object.
std::vector<db::ClientDataSet*> GradesProduto::gravacao() {
    std::vector<db::ClientDataSet*> r;
    for (auto& g : e_->grades) {
        r.push_back(&g->cds);
    }
    return r;
}

db::ClientDataSet* GradesProduto::lista(const char* tabela) {
    for (auto& g : e_->grades) {
        if (std::string(g->tabela) == tabela) {
            return &g->cds;
        }
    }
    return nullptr;
}

QTableView* GradesProduto::grade(const char* tabela) {
    for (auto& g : e_->grades) {
        if (std::string(g->tabela) == tabela) {
            return g->view;
        }
    }
    return nullptr;
}

// An empty result means there is nothing to ask: a barcode row exists, the XML switch is on, or
// the type is neither "Simples" nor "Grade".
QString GradesProduto::perguntaSemCodigoBarra() const {
    const QString tipo = e_->sw("TIPO_CODIGO_BARRAS");
    if (e_->ligado("GRAVA_ESPELHO_XML_COMPRA") || !e_->grade("CAD_IT_PRODUTO_CODIGO_BARRA").cds.isEmpty()) {
        return {};
    }
    if (tipo == QLatin1String("Simples")) {
        return QString::fromUtf8("Código de Barra do Produto não Informado. Desejas Informar um Código de Barra ?");
    }
    if (tipo == QLatin1String("Grade")) {
        return QString::fromUtf8("Grade do Produto não Informado. Desejas Informar uma Grade ao Produto ?");
    }
    return {};
}

void GradesProduto::focaCodigoBarra() {
    e_->grade("CAD_IT_PRODUTO_CODIGO_BARRA").view->setFocus();
}

void GradesProduto::recalculaPrecos() {
    e_->grade("CAD_IT_PRODUTO_PRECO_POR_QTDE").modelo->recarrega();
}

// Files wait for the save: a committed one writes the chosen pictures under the code the
// product took and deletes those of removed rows; a rolled-back one leaves the disk alone.
void GradesProduto::concluiGravacao(bool confirmada) {
    Estado& e = *e_;
    // The lists are kept after a rollback, so the next attempt still carries them.
    if (!confirmada) {
        return;
    }
    // A new product takes its code inside the save, so codigo_novo comes first; when it gives
    // none, the code from regras.codigo is used.
    const db::Value novo = e.regras.codigo_novo ? e.regras.codigo_novo() : db::Value();
    const QString codigo = (novo.isNull() ? e.regras.codigo() : novo).asString();
    // Removals come before copies because a new row may have taken a removed row's SEQ: the other
    // way round, the deletion would erase the picture just copied to, say, 03.jpg.
    for (const QString& arquivo : e.fotos_excluidas) {
        QFile::remove(arquivo);
    }
    e.fotos_excluidas.clear();
    bool falhou = false;
    for (const auto& [seq, origem] : e.fotos_novas) {
        const QString destino = arquivo_foto_produto(empresa_atual, codigo, seq);
        QDir().mkpath(QFileInfo(destino).absolutePath());
        // QFile::copy does not overwrite, so the old file has to go first.
        QFile::remove(destino);
        // The copy stands on the left of || so that it runs for each picture even after one has
        // failed; one message follows the loop.
        falhou = !QFile::copy(origem, destino) || falhou;
    }
    e.fotos_novas.clear();
    if (falhou) {
        mostra_mensagem(QString::fromUtf8("Erro ao copiar a foto do Produto. Verifique..."));
    }
}

void GradesProduto::excluiItens(const db::Value& codigo) {
    // The deletion trigger leaves the quantity steps, whose key would refuse the product; they go
    // in the deletion's own transaction, so a refused deletion keeps them.
    db::Transaction* tx = dm->Firebird.openTransaction();
    // Without an open transaction these deletes could not be undone together with a refused
    // product deletion, so the call throws before touching a row.
    if (!tx) {
        throw db::Error("product item rows deleted outside the deletion's transaction");
    }
    db::Statement st(dm->Firebird,
                     "DELETE FROM CAD_IT_PRODUTO_PRECO_POR_QTDE WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO", tx);
    st.param("EMPRESA") = db::Value(empresa_atual);
    st.param("PRODUTO") = codigo;
    st.execute();
    st.close();
    // The folder is just noted here; the disk waits for concluiExclusao.
    e_->pasta_excluida = pasta_fotos_produto(empresa_atual, codigo.asString());
}

void GradesProduto::concluiExclusao(bool confirmada) {
    // The empty check matters: QDir of an empty path is the working directory, and
    // removeRecursively would delete that.
    if (confirmada && !e_->pasta_excluida.isEmpty()) {
        QDir(e_->pasta_excluida).removeRecursively();
    }
    // Cleared on both outcomes, so a later call cannot remove the folder of an earlier product.
    e_->pasta_excluida.clear();
}

}  // namespace zx::produtos
