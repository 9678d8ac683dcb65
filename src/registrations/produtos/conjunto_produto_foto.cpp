/*
 * Keeps the photo rows of one product set in a client dataset and their pictures in two side
 * lists: files chosen per photo number and saved files to delete. carrega fills the rows and
 * empties both lists, and choosing or deleting on the grid only adds to them. During the save the
 * provider puts the code given to codigoTomado on inserted rows; concluiGravacao must follow to
 * clear that code and, when the save committed, to carry out the file work. The grid and the open
 * button both find pictures through arquivoDa.
 */
#include "registrations/produtos/conjunto_produto.h"

#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/modelo_grade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::produtos {
namespace {

using EstadoFoto = db::ClientDataSet::State;

// Pads with zeros to at least two digits without cutting longer numbers: 7 gives "07", 123 gives
// "123".
QString dois_digitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Company 1, set "45", photo 3 gives Foto/Conjunto/Conjunto_01_45/03.jpg under the server folder.
// Loading, deleting and saving all build the path here, so a change to the pattern loses sight of
// files already stored.
QString arquivo_foto_conjunto(int empresa, const QString& conjunto, int seq) {
    return QDir(diretorio_servidor)
        .filePath(QStringLiteral("Foto/Conjunto/Conjunto_") + dois_digitos(empresa) + QLatin1Char('_') + conjunto +
                  QLatin1Char('/') + dois_digitos(seq) + QStringLiteral(".jpg"));
}

FotosConjunto::FotosConjunto(QWidget* pagina, Regras regras)
    : r_(std::move(regras)), provider_(dm->Firebird, "CAD_IT_CONJUNTO_PRODUTO_FOTO") {
    provider_.setSql(
        "SELECT EMPRESA, CADASTRO, SEQ, DESCRICAO, CAST('' AS VARCHAR(1)) AS FOTO FROM CAD_IT_CONJUNTO_PRODUTO_FOTO "
        "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CODIGO ORDER BY SEQ");
    // A new set's rows take the code the set takes in the same apply.
    provider_.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        // Only inserts are changed; with no code taken, the rows keep the CADASTRO they got on
        // creation.
        if (kind == db::UpdateKind::Insert && !tomado_.isNull()) {
            delta.setNewValue("CADASTRO", tomado_);
        }
    };
    fotos_.setProvider(&provider_);
    fotos_.onNewRecord = [this](db::ClientDataSet& ds) {
        int seq = 0;
        db::ClientDataSet outras;
        // The highest number is sought on a clone, so the scan leaves the cursor of the dataset
        // being inserted into alone.
        outras.cloneCursor(ds);
        for (outras.first(); !outras.eof(); outras.next()) {
            seq = std::max(seq, outras.fieldByName("SEQ").asInteger());
        }
        ds.fieldByName("EMPRESA").setValue(empresa_atual);
        ds.fieldByName("CADASTRO").setValue(r_.codigo());
        // Rows 1, 2 and 5 give 6, so gaps stay open, and an empty set starts at 1. Once the last
        // row is deleted its number is used again, so a new row can share a path with a file
        // awaiting deletion.
        ds.fieldByName("SEQ").setValue(seq + 1);
        ds.fieldByName("DESCRICAO").setValue(QStringLiteral("Foto ") + QString::number(seq + 1));
    };
    fotos_.beforeInsert = [this](db::ClientDataSet&) {
        if (!r_.editavel()) {
            throw Abort();
        }
    };
    fotos_.beforeEdit = fotos_.beforeInsert;
    // A removed row's file goes with a committed save; a picture chosen for it is forgotten.
    fotos_.beforeDelete = [this](db::ClientDataSet& ds) {
        // The number and path are taken here, while the row can still be read. A row that was
        // never saved has no file of its own, so nothing is queued for it.
        const int seq = ds.fieldByName("SEQ").asInteger();
        novas_.erase(seq);
        if (ds.updateStatus() != db::UpdateStatus::Inserted) {
            excluidas_.insert(arquivo_foto_conjunto(empresa_atual, ds.fieldByName("CADASTRO").asString(), seq));
        }
    };
    fotos_.afterPost = [](db::ClientDataSet& ds) {
        // Clearing the description is a way to remove a photo: the delete passes through
        // beforeDelete, which also drops its chosen picture or queues its saved file.
        if (ds.fieldByName("DESCRICAO").asString().trimmed().isEmpty()) {
            ds.deleteRecord();
        }
    };
    // Runs before the label is created, which is why carrega tests foto_.
    carrega(db::Value());

    auto* l = new QVBoxLayout(pagina);
    foto_ = new QLabel(pagina);
    foto_->setObjectName(QStringLiteral("qrifoto"));
    foto_->setFrameShape(QFrame::Box);
    foto_->setScaledContents(true);
    foto_->setFixedSize(200, 150);
    l->addWidget(foto_);
    view_ = new QTableView(pagina);
    view_->setObjectName(QStringLiteral("dbfotos"));
    modelo_ = new ui::ModeloGrade(fotos_, view_);
    modelo_->defineColunas({{"SEQ", QStringLiteral("Seq"), {}, true},
                            {"DESCRICAO", QString::fromUtf8("Descrição da Foto")},
                            {"FOTO", QStringLiteral("..."), {}, true}});
    ui::ligaGrade(view_, modelo_);
    l->addWidget(view_);
    auto* abre = new QToolButton(pagina);
    abre->setObjectName(QStringLiteral("btnabre_foto"));
    abre->setText(QStringLiteral("Abrir"));
    l->addWidget(abre);
    l->addWidget(new QLabel(QString::fromUtf8("Obs.: Duplo-Clique sobre o Item no Quadro para Abrir."), pagina));

    fotos_.fieldByName("DESCRICAO").onSetText = [](db::Field& f, const QString& s) { f.setAsString(s.toUpper()); };
    grade_ = new ui::GradeItens(view_, modelo_);
    grade_->novaLinhaAoEntrar = false;
    grade_->podeIncluir = [this] { return r_.editavel(); };
    // A new row counts as untouched until a picture is chosen for it, even though onNewRecord has
    // already filled in its description.
    grade_->linhaIntocada = [this] {
        return fotos_.state() == EstadoFoto::Insert && novas_.count(fotos_.fieldByName("SEQ").asInteger()) == 0;
    };
    grade_->aoEntrar = [this] {
        // If entrando aborts, the offer of a first photo below is not reached.
        if (r_.entrando) {
            r_.entrando();
        }
        if (r_.editavel() && fotos_.isEmpty()) {
            if (mostra_confirmacao(QStringLiteral("Desejas cadastrar uma foto no Produto ?"))) {
                escolhe();
            } else if (r_.sai) {
                r_.sai();
            }
        }
    };
    grade_->confirmaExclusao = [this] {
        // Shows the picture the question is about. mostrada_ stays as it was, so the open button
        // still refers to the last double-clicked photo.
        mostra(arquivoDaLinha());
        return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir a Foto ") +
                                  fotos_.fieldByName("DESCRICAO").asString() +
                                  QString::fromUtf8(" da Relação de Fotos do Conjunto de Produtos ?"));
    };
    grade_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) {
        if (tecla == Qt::Key_F4 && mods == Qt::NoModifier) {
            escolhe();
            return true;
        }
        return false;
    };
    QObject::connect(view_, &QTableView::doubleClicked, view_, [this] {
        ui::Janela::executa([this] {
            // Keeps the photo number, not the path, so the open button finds the file that is
            // current when it is pressed.
            mostrada_ = fotos_.isEmpty() ? 0 : fotos_.fieldByName("SEQ").asInteger();
            mostra(arquivoDaLinha());
        });
    });
    QObject::connect(abre, &QToolButton::clicked, abre, [this] {
        ui::Janela::executa([this] {
            const QString f = arquivoMostrado();
            if (!f.isEmpty() && QFileInfo::exists(f)) {
                abre_arquivo_anexo(f);
            }
        });
    });
}

// The view is a child of the page, so this object must be destroyed while the page still exists.
FotosConjunto::~FotosConjunto() {
    // The grid goes while the rows it reads still live.
    delete view_;
}

// An edit in progress is cancelled before closing, and the parameters are set before the query
// opens again. A null code is queried as 0.
void FotosConjunto::carrega(const db::Value& codigo) {
    if (fotos_.active()) {
        fotos_.cancel();
    }
    fotos_.close();
    provider_.param("EMPRESA") = empresa_atual;
    provider_.param("CODIGO") = codigo.isNull() ? db::Value(0) : codigo;
    fotos_.open();
    fotos_.fieldByName("DESCRICAO").onSetText = [](db::Field& f, const QString& s) { f.setAsString(s.toUpper()); };
    novas_.clear();
    excluidas_.clear();
    tomado_ = db::Value();
    mostrada_ = 0;
    if (foto_) {
        foto_->setPixmap(QPixmap());
    }
}

bool FotosConjunto::pendentes() const {
    // A chosen picture is held outside the row's fields, so the change count alone could miss a
    // replacement.
    return !novas_.empty() || !excluidas_.empty() || (fotos_.active() && fotos_.changeCount() > 0);
}

// What a row's picture is now: the one chosen for the next save, else the saved file.
QString FotosConjunto::arquivoDa(db::ClientDataSet& linha) {
    if (linha.isEmpty()) {
        return {};
    }
    const int seq = linha.fieldByName("SEQ").asInteger();
    // The pending choice comes first, so a replaced photo shows its new picture before the save.
    if (const auto it = novas_.find(seq); it != novas_.end()) {
        return it->second;
    }
    // An unsaved row without a choice gets no path, since its number may be that of a deleted
    // photo whose file is still on disk.
    if (linha.updateStatus() == db::UpdateStatus::Inserted) {
        return {};
    }
    const QString f = arquivo_foto_conjunto(empresa_atual, linha.fieldByName("CADASTRO").asString(), seq);
    return excluidas_.count(f) ? QString() : f;
}

QString FotosConjunto::arquivoDaLinha() {
    return arquivoDa(fotos_);
}

// The photo last shown by a double click, wherever the cursor has gone since.
QString FotosConjunto::arquivoMostrado() {
    if (mostrada_ <= 0 || fotos_.isEmpty()) {
        return {};
    }
    // Searches on a clone so the grid's current row does not move. A photo deleted since the
    // double click is not found and gives an empty path.
    db::ClientDataSet linha;
    linha.cloneCursor(fotos_);
    for (linha.first(); !linha.eof(); linha.next()) {
        if (linha.fieldByName("SEQ").asInteger() == mostrada_) {
            return arquivoDa(linha);
        }
    }
    return {};
}

// An empty path or a missing file leaves a null pixmap, which clears the label.
void FotosConjunto::mostra(const QString& arquivo) {
    QPixmap p;
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
        p.load(arquivo);
    }
    foto_->setPixmap(p);
}

// Each pass stores one photo and calls itself for the next, until the chooser is cancelled or
// another photo is declined.
void FotosConjunto::escolhe() {
    if (!r_.editavel()) {
        return;
    }
    const QString escolhida = ui::messageDriver().chooseFile(QStringLiteral("JPEG Image File (*.jpg)|*.jpg"));
    if (escolhida.isEmpty()) {
        return;
    }
    if (!QFileInfo(escolhida).isReadable()) {
        mostra_mensagem(QString::fromUtf8("Erro ao copiar a foto do Conjunto de Produtos. Verifique..."));
        return;
    }
    // With rows present the picture goes to the current one; only an empty, idle grid gets a new
    // row first.
    if (fotos_.isEmpty() && fotos_.state() == EstadoFoto::Browse) {
        fotos_.append();
    }
    const QString atual = arquivoDaLinha();
    const bool existe = !atual.isEmpty() && QFileInfo::exists(atual);
    if (existe && !mostra_confirmacao(QStringLiteral("Deseja substituir a foto selecionada?"))) {
        return;
    }
    // Recorded before the post, so that if afterPost deletes the row for a blank description, this
    // entry is erased with it.
    novas_[fotos_.fieldByName("SEQ").asInteger()] = escolhida;
    mostra(escolhida);
    // A row just appended is already in insert state; an existing one must enter edit before it
    // can be posted.
    if (fotos_.state() == EstadoFoto::Browse) {
        fotos_.edit();
    }
    fotos_.post();
    modelo_->recarrega();
    // After a replacement the next row is added without asking; after a first picture the user is
    // asked.
    if (existe || mostra_confirmacao(QStringLiteral("Desejas cadastrar uma nova foto no Produto ?"))) {
        fotos_.append();
        modelo_->recarrega();
        escolhe();
        return;
    }
    if (r_.sai) {
        r_.sai();
    }
}

void FotosConjunto::concluiGravacao(bool confirmada, const QString& codigo) {
    // Cleared whatever the outcome, so a code from a failed save cannot reach later inserts. The
    // two lists survive a failed save for the next attempt.
    tomado_ = db::Value();
    if (!confirmada) {
        return;
    }
    // Deletions come before copies because a path can be in both lists: delete saved photo 3, add
    // a new one numbered 3, and the reverse order would erase the new file.
    for (const QString& arquivo : excluidas_) {
        QFile::remove(arquivo);
    }
    excluidas_.clear();
    bool falhou = false;
    for (const auto& [seq, origem] : novas_) {
        const QString destino = arquivo_foto_conjunto(empresa_atual, codigo, seq);
        if (!QDir().mkpath(QFileInfo(destino).absolutePath())) {
            mostra_mensagem(QString::fromUtf8("O Sistema não conseguiu criar o Diretório ") +
                            QDir::toNativeSeparators(QFileInfo(destino).absolutePath()) +
                            QString::fromUtf8(". Verifique..."));
            // Without the folder the remaining choices are dropped and copying stops.
            novas_.clear();
            return;
        }
        // QFile::copy does not overwrite, so the old picture has to go first.
        QFile::remove(destino);
        // The copy stands left of the || so that it still runs after an earlier one failed; one
        // message then covers all failures.
        falhou = !QFile::copy(origem, destino) || falhou;
    }
    novas_.clear();
    if (falhou) {
        mostra_mensagem(QString::fromUtf8("Erro ao copiar a foto do Conjunto de Produtos. Verifique..."));
    }
}

}  // namespace zx::produtos
