/*
 * Keeps one or more lists of rows under a registration header, each list with its own query, data
 * set and grid. The lists follow the header: reading a header row reloads them by its key,
 * clearing empties them, and a delete of the header marks their rows deleted. A save hands the
 * header and the lists to one call, and codigoTomado_ carries the key the header took to the rows
 * inserted with it. Row edits stay in memory until then, and clearing, reading another header or
 * closing drops them.
 */
#include "forms/cadastro_itens.h"
#include "common/log_erro.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::forms {
namespace {

using EstadoItens = db::ClientDataSet::State;

// True while a row is open for typing, new or stored. Posting is attempted only in these states.
bool editando(const db::ClientDataSet& ds) {
    return ds.state() == EstadoItens::Edit || ds.state() == EstadoItens::Insert;
}

}  // namespace

// The data set, provider and grid of one list. The handlers set in adicionaItens hold a reference
// to this object, so it lives behind a unique_ptr: growth of listas_ moves the pointer and leaves
// the object in place. di comes before provider because provider is built from di.tabela.
struct JanelaCadastroItens::Lista {
    Lista(DeclaracaoItens d) : di(std::move(d)), provider(dm->Firebird, di.tabela) {}
    DeclaracaoItens di;
    db::Provider provider;
    db::ClientDataSet itens;
    QTableView* tabela = nullptr;
    ui::ModeloGrade* modelo = nullptr;
    ui::GradeItens* grade = nullptr;
};

JanelaCadastroItens::JanelaCadastroItens(DeclaracaoCadastro declaracao, DeclaracaoItens itens, QWidget* parent)
    : JanelaCadastro(std::move(declaracao), parent) {
    // The header's code as it was applied: a new header's rows take it inside the same apply.
    provider().beforeUpdateRecord = [this, antes = provider().beforeUpdateRecord](
                                        db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind, bool& feito) {
        // The handler already set runs first, so the key read below is the one it may have put
        // into the delta.
        if (antes) {
            antes(p, delta, kind, feito);
        }
        if (kind == db::UpdateKind::Insert) {
            // Replaces the key that aplicaAlteracoes stored beforehand: a header shown as 12 but
            // inserted as 13 leaves 13 here for its rows.
            codigoTomado_ = delta.newValue(this->declaracao().coluna_chave);
            if (situacao_registro() == 1 && !codigoTomado_.isNull() && this->declaracao().chave != FonteChave::Texto) {
                codigo_registro_atual = codigoTomado_.asInteger();
            }
        }
    };
    adicionaItens(std::move(itens));
}

std::size_t JanelaCadastroItens::adicionaItens(DeclaracaoItens itens) {
    listas_.push_back(std::make_unique<Lista>(std::move(itens)));
    Lista& l = *listas_.back();
    const DeclaracaoItens& di = l.di;
    const bool porEmpresa = this->declaracao().por_empresa;
    const std::string seq = di.sequencia;
    if (!di.sql.empty()) {
        l.provider.setSql(di.sql);
    } else {
        // di.colunas is joined on as it stands, so it must start with a comma. With a company,
        // ligacao COND and colunas ", PRAZO" this gives SELECT EMPRESA, COND, SEQ, PRAZO FROM the
        // table WHERE EMPRESA = :EMPRESA AND COND = :CODIGO ORDER BY SEQ.
        l.provider.setSql(std::string("SELECT ") + (porEmpresa ? "EMPRESA, " : "") + di.ligacao +
                          (seq.empty() ? "" : ", " + seq) + di.colunas + " FROM " + di.tabela + " WHERE " +
                          (porEmpresa ? "EMPRESA = :EMPRESA AND " : "") + di.ligacao + " = :CODIGO" +
                          (seq.empty() ? "" : " ORDER BY " + seq));
    }
    // Rows are not audited; only the header is.
    l.provider.beforeUpdateRecord = [this, &l](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        // Only rows of a header in situation 1 are rekeyed; otherwise the key given in onNewRecord
        // stands.
        if (kind == db::UpdateKind::Insert && situacao_registro() == 1 && !codigoTomado_.isNull()) {
            delta.setNewValue(l.di.ligacao, codigoTomado_);
        }
    };
    l.itens.setProvider(&l.provider);
    l.itens.onNewRecord = [this, &l](db::ClientDataSet& ds) {
        if (this->declaracao().por_empresa) {
            ds.fieldByName("EMPRESA").setValue(empresa_atual);
        }
        // Provisional under a new header: this is the key shown now, and the apply overwrites it
        // if the header takes another.
        ds.fieldByName(l.di.ligacao).setValue(dataSet().fieldByName(this->declaracao().coluna_chave).value());
    };
    // A stored header's rows change only while the header does.
    l.itens.beforeEdit = [this](db::ClientDataSet&) {
        if (!emAlteracao()) {
            throw Abort();
        }
    };
    registra_tratamento_erro(l.itens);
    carregaLista(l, db::Value());

    l.tabela = new QTableView(this);
    l.tabela->setObjectName(di.nome_grade);
    l.tabela->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: black; color: white; }"));
    l.modelo = new ui::ModeloGrade(l.itens, this);
    l.modelo->defineColunas(di.grade);
    ui::ligaGrade(l.tabela, l.modelo);
    l.grade = new ui::GradeItens(l.tabela, l.modelo);
    if (!seq.empty()) {
        l.grade->numeraPor(seq);
    }
    l.grade->podeIncluir = [this] { return emAlteracao(); };
    // A new row is untouched while it holds what it took when it started; a window that tells it
    // by its own columns says so in place of this.
    l.grade->linhaIntocada = [&l] { return !l.modelo->linhaNovaAlterada(); };
    l.grade->aoEntrar = [this] { entraItens(); };
    if (!di.pergunta_exclusao.isEmpty()) {
        l.grade->confirmaExclusao = [&l] { return mostra_confirmacao(l.di.pergunta_exclusao); };
    }
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout())) {
        // The first list goes to layout position 1, the second to 2, so the grids stand in the
        // order they were added.
        layout->insertWidget(static_cast<int>(listas_.size()), l.tabela);
    }
    return listas_.size() - 1;
}

JanelaCadastroItens::~JanelaCadastroItens() {
    limpa_sem_falha([this] { descartaItens(); });
    // The grids go while the rows they read still live.
    for (auto& l : listas_) {
        // As children of the window these would otherwise be deleted by the QWidget base, after
        // listas_ and its data sets are gone.
        delete l->tabela;
        l->tabela = nullptr;
        delete l->modelo;
        l->modelo = nullptr;
    }
}

db::ClientDataSet& JanelaCadastroItens::itens(std::size_t lista) {
    return listas_.at(lista)->itens;
}

ui::GradeItens& JanelaCadastroItens::grade(std::size_t lista) {
    return *listas_.at(lista)->grade;
}

QTableView* JanelaCadastroItens::tabela(std::size_t lista) const {
    return listas_.at(lista)->tabela;
}

void JanelaCadastroItens::carregaItens(const db::Value& codigo) {
    for (auto& l : listas_) {
        carregaLista(*l, codigo);
    }
}

// Closes and reopens the list because the parameters count when the query opens. A null code, or a
// blank one where keys are text, opens it with a blank key (0 for integer keys) rather than
// leaving it closed, so the grid still has its fields.
void JanelaCadastroItens::carregaLista(Lista& l, const db::Value& codigo) {
    l.itens.close();
    if (declaracao().por_empresa) {
        l.provider.param("EMPRESA") = empresa_atual;
    }
    const bool texto = declaracao().chave == FonteChave::Texto;
    if (codigo.isNull() || (texto && codigo.asString().trimmed().isEmpty())) {
        l.provider.param("CODIGO") = texto ? db::Value(QString()) : db::Value(0);
    } else {
        l.provider.param("CODIGO") = codigo;
    }
    l.itens.open();
}

void JanelaCadastroItens::descartaItens() {
    for (auto& l : listas_) {
        auto& itens = l->itens;
        if (itens.active()) {
            // The row being typed is cancelled first; after that changeCount covers just the
            // posted changes left to undo.
            itens.cancel();
            if (itens.changeCount() > 0) {
                itens.cancelUpdates();
            }
        }
    }
}

void JanelaCadastroItens::aposAbrir() {
    descartaItens();
    carregaItens(dataSet().fieldByName(declaracao().coluna_chave).value());
}

void JanelaCadastroItens::aoLimpar() {
    descartaItens();
    // Forgets the last header's key, so that it cannot reach the rows of the next one.
    codigoTomado_ = db::Value();
    carregaItens(db::Value());
}

void JanelaCadastroItens::entraItens() {
    // A failed check throws out of here, and the header stays unposted.
    validaRegistro();
    if (editando(dataSet())) {
        dataSet().post();
    }
}

void JanelaCadastroItens::excluiDependentes() {
    for (auto& l : listas_) {
        auto& itens = l->itens;
        itens.cancel();
        itens.first();
        // Each deletion brings another row under the cursor, so the loop ends when the list is
        // empty. The deletions wait in memory for aplicaAlteracoes.
        while (!itens.isEmpty()) {
            itens.deleteRecord();
        }
    }
}

// "Gravar" pressed while a row is typed keeps that row: it is posted, with the row's own checks
// (a refusal shows its message and stops the save, the row kept as typed). A new row never typed
// into goes, as leaving the grid drops it.
void JanelaCadastroItens::postaDigitados() {
    for (auto& l : listas_) {
        if (!editando(l->itens)) {
            continue;
        }
        const bool intocada = l->grade->linhaIntocada && l->grade->linhaIntocada();
        // A stored row in edit is posted even if nothing was typed; only an untouched new row is
        // cancelled.
        if (l->itens.state() != db::ClientDataSet::State::Insert || !intocada) {
            l->itens.post();
        } else {
            l->itens.cancel();
        }
    }
}

bool JanelaCadastroItens::aplicaAlteracoes() {
    // The header leads the list because its insert settles codigoTomado_, which the rows' handlers
    // read.
    std::vector<db::ClientDataSet*> conjuntos{&dataSet()};
    for (auto& l : listas_) {
        // A row still being typed is dropped, not saved.
        if (editando(l->itens)) {
            l->itens.cancel();
        }
        conjuntos.push_back(&l->itens);
    }
    codigoTomado_ = dataSet().fieldByName(declaracao().coluna_chave).value();
    return salva_alteracoes(dm->Firebird, conjuntos);
}

void JanelaCadastroItens::done(int resultado) {
    descartaItens();
    JanelaCadastro::done(resultado);
}

}  // namespace zx::forms
