#include "forms/cadastro_itens.h"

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

bool editando(const db::ClientDataSet& ds) {
    return ds.state() == EstadoItens::Edit || ds.state() == EstadoItens::Insert;
}

}  // namespace

JanelaCadastroItens::JanelaCadastroItens(DeclaracaoCadastro declaracao, DeclaracaoItens itens, QWidget* parent)
    : JanelaCadastro(std::move(declaracao), parent), di_(std::move(itens)), itensProvider_(dm->Firebird, di_.tabela) {
    const bool porEmpresa = this->declaracao().por_empresa;
    const std::string seq = di_.sequencia;
    if (!di_.sql.empty()) {
        itensProvider_.setSql(di_.sql);
    } else {
        itensProvider_.setSql(std::string("SELECT ") + (porEmpresa ? "EMPRESA, " : "") + di_.ligacao +
                              (seq.empty() ? "" : ", " + seq) + di_.colunas + " FROM " + di_.tabela + " WHERE " +
                              (porEmpresa ? "EMPRESA = :EMPRESA AND " : "") + di_.ligacao + " = :CODIGO" +
                              (seq.empty() ? "" : " ORDER BY " + seq));
    }
    // The header's code as it was applied: a new header's rows take it inside the same apply.
    provider().beforeUpdateRecord = [this, antes = provider().beforeUpdateRecord](
                                        db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind, bool& feito) {
        if (antes) {
            antes(p, delta, kind, feito);
        }
        if (kind == db::UpdateKind::Insert) {
            codigoTomado_ = delta.newValue(this->declaracao().coluna_chave);
            if (situacao_registro() == 1 && !codigoTomado_.isNull() && this->declaracao().chave != FonteChave::Texto) {
                codigo_registro_atual = codigoTomado_.asInteger();
            }
        }
    };
    // Rows are not audited; only the header is.
    itensProvider_.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        if (kind == db::UpdateKind::Insert && situacao_registro() == 1 && !codigoTomado_.isNull()) {
            delta.setNewValue(di_.ligacao, codigoTomado_);
        }
    };
    itens_.setProvider(&itensProvider_);
    itens_.onNewRecord = [this](db::ClientDataSet& ds) {
        if (this->declaracao().por_empresa) {
            ds.fieldByName("EMPRESA").setValue(empresa_atual);
        }
        ds.fieldByName(di_.ligacao).setValue(dataSet().fieldByName(this->declaracao().coluna_chave).value());
    };
    // A stored header's rows change only while the header does.
    itens_.beforeEdit = [this](db::ClientDataSet&) {
        if (!emAlteracao()) {
            throw Abort();
        }
    };
    registra_tratamento_erro(itens_);
    carregaItens(db::Value());

    tabela_ = new QTableView(this);
    tabela_->setObjectName(di_.nome_grade);
    tabela_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: black; color: white; }"));
    modelo_ = new ui::ModeloGrade(itens_, this);
    modelo_->defineColunas(di_.grade);
    ui::ligaGrade(tabela_, modelo_);
    grade_ = new ui::GradeItens(tabela_, modelo_);
    if (!seq.empty()) {
        grade_->numeraPor(seq);
    }
    grade_->podeIncluir = [this] { return emAlteracao(); };
    grade_->aoEntrar = [this] { entraItens(); };
    if (!di_.pergunta_exclusao.isEmpty()) {
        grade_->confirmaExclusao = [this] { return mostra_confirmacao(di_.pergunta_exclusao); };
    }
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
        l->insertWidget(1, tabela_);
    }
}

JanelaCadastroItens::~JanelaCadastroItens() {
    descartaItens();
    // The grid goes while the rows it reads still live.
    delete tabela_;
    tabela_ = nullptr;
    delete modelo_;
    modelo_ = nullptr;
}

void JanelaCadastroItens::carregaItens(const db::Value& codigo) {
    itens_.close();
    if (declaracao().por_empresa) {
        itensProvider_.param("EMPRESA") = empresa_atual;
    }
    const bool texto = declaracao().chave == FonteChave::Texto;
    if (codigo.isNull() || (texto && codigo.asString().trimmed().isEmpty())) {
        itensProvider_.param("CODIGO") = texto ? db::Value(QString()) : db::Value(0);
    } else {
        itensProvider_.param("CODIGO") = codigo;
    }
    itens_.open();
}

void JanelaCadastroItens::descartaItens() {
    if (itens_.active()) {
        itens_.cancel();
        if (itens_.changeCount() > 0) {
            itens_.cancelUpdates();
        }
    }
}

void JanelaCadastroItens::aposAbrir() {
    descartaItens();
    carregaItens(dataSet().fieldByName(declaracao().coluna_chave).value());
}

void JanelaCadastroItens::aoLimpar() {
    descartaItens();
    codigoTomado_ = db::Value();
    carregaItens(db::Value());
}

void JanelaCadastroItens::entraItens() {
    valida();
    if (editando(dataSet())) {
        dataSet().post();
    }
}

void JanelaCadastroItens::excluiDependentes() {
    itens_.cancel();
    itens_.first();
    while (!itens_.isEmpty()) {
        itens_.deleteRecord();
    }
}

bool JanelaCadastroItens::aplicaAlteracoes() {
    // A row still being typed is dropped, not saved.
    if (editando(itens_)) {
        itens_.cancel();
    }
    codigoTomado_ = dataSet().fieldByName(declaracao().coluna_chave).value();
    return salva_alteracoes(dm->Firebird, {&dataSet(), &itens_});
}

void JanelaCadastroItens::done(int resultado) {
    descartaItens();
    JanelaCadastro::done(resultado);
}

}  // namespace zx::forms
