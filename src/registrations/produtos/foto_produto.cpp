// The product's photos: one row per photo, its JPEG under the server folder. Chosen pictures
// and removed rows reach the disk only when the save commits, under the code the product took.

#include "common/arquivos_processos.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/message_driver.h"
#include "registrations/produtos/fotos_produto.h"
#include "registrations/produtos/grades_produto_interno.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QTableView>
#include <QToolButton>

namespace zx::produtos {
namespace {

// What a row's picture is now: the one chosen for the next save, else the saved file.
QString arquivo_da_linha(GradesProduto::Estado& e, db::ClientDataSet& ds) {
    // An empty grid or a row without a product code has no picture, so callers get an empty path.
    if (ds.isEmpty() || ds.fieldByName("CADASTRO").isNull()) {
        return {};
    }
    const int seq = ds.fieldByName("SEQ").asInteger();
    // A chosen picture wins over the saved file even before it is copied. The lookup is by SEQ,
    // the number that also names the file at the save.
    const auto it = e.fotos_novas.find(seq);
    if (it != e.fotos_novas.end()) {
        return it->second;
    }
    // A saved file already marked for deletion is not shown; otherwise a new row that takes the
    // same SEQ would appear with the removed row's picture.
    const QString f = arquivo_foto_produto(empresa_atual, ds.fieldByName("CADASTRO").asString(), seq);
    return e.fotos_excluidas.count(f) ? QString() : f;
}

// An empty path or a missing file leaves the pixmap null, which clears the label instead of
// keeping the previous row's picture.
void mostra_foto(GradesProduto::Estado& e, const QString& arquivo) {
    QPixmap p;
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
        p.load(arquivo);
    }
    e.foto->setPixmap(p);
}

void sai_das_fotos(GradesProduto::Estado& e) {
    if (e.visivel(GradesProduto::Pagina::Variacao)) {
        e.grade("CAD_IT_PRODUTO_VARIACAO").view->setFocus();
    } else if (e.regras.sai) {
        e.regras.sai(GradesProduto::Saida::Inativo);
    }
}

// The picture dialog for the current row (a new one when the grid has none).
void escolhe_foto(GradesProduto::Estado& e, GradesProduto::Grade& g) {
    auto& ds = g.cds;
    if (!e.regras.editavel()) {
        return;
    }
    const QString escolhida = ui::messageDriver().chooseFile(QStringLiteral("JPEG Image File (*.jpg)|*.jpg"));
    if (escolhida.isEmpty()) {
        return;
    }
    // Only the last level is made: a server folder without "Foto" is a wrong server folder.
    const QString pasta = QDir(diretorio_servidor).filePath(QStringLiteral("Foto/Produto"));
    if (!QDir(pasta).exists() && !QDir(QDir(diretorio_servidor).filePath(QStringLiteral("Foto"))).mkdir(QStringLiteral("Produto"))) {
        mostra_mensagem(QString::fromUtf8("O Sistema não conseguiu criar o Diretório ") + QDir::toNativeSeparators(pasta) +
                        QString::fromUtf8(". Verifique..."));
        return;
    }
    // Checked before a row is appended, so an unreadable file leaves the grid as it was.
    if (!QFileInfo(escolhida).isReadable()) {
        mostra_mensagem(QString::fromUtf8("Erro ao copiar a foto do Produto. Verifique..."));
        return;
    }
    // Appending runs onNewRecord, which gives the row the SEQ used as key below. A row already
    // being inserted is used as it is.
    if (ds.isEmpty() && ds.state() == db::ClientDataSet::State::Browse) {
        ds.append();
    }
    // Worked out before fotos_novas changes: afterwards arquivo_da_linha would return the new
    // choice, and a first picture would look like a replacement.
    const bool existe = !arquivo_da_linha(e, ds).isEmpty() && QFileInfo::exists(arquivo_da_linha(e, ds));
    if (existe && !mostra_confirmacao(QString::fromUtf8("Deseja substituir a foto selecionada?"))) {
        return;
    }
    // Stored before the post, since afterPost runs g.depois, which asks arquivo_da_linha what to
    // show for this row.
    e.fotos_novas[ds.fieldByName("SEQ").asInteger()] = escolhida;
    mostra_foto(e, escolhida);
    edita(ds);
    ds.post();
    // After a replacement the next row is opened without asking; after a first picture the user
    // decides. The function then calls itself, and the chain ends when the dialog is cancelled, a
    // check fails or the answer is no.
    if (existe || mostra_confirmacao(QString::fromUtf8("Desejas cadastrar uma nova foto no Produto ?"))) {
        ds.append();
        g.modelo->recarrega();
        escolhe_foto(e, g);
        return;
    }
    sai_das_fotos(e);
}

}  // namespace

void monta_foto(GradesProduto::Estado& e, GradesProduto::Grade& g) {
    g.pagina = GradesProduto::Pagina::Foto;
    g.nome = "dbproduto_foto";
    // Rows here point to the product through CADASTRO, so the common code writes the product's
    // code into this column.
    g.ligacao = "CADASTRO";
    g.sql =
        "SELECT EMPRESA, CADASTRO, SEQ, DESCRICAO, CAST('' AS VARCHAR(1)) AS FOTO FROM CAD_IT_PRODUTO_FOTO "
        "WHERE EMPRESA = :EMPRESA AND CADASTRO = :PRODUTO ORDER BY SEQ";
    g.colunas = {{"SEQ", QStringLiteral("Seq"), {}, true},
                 {"DESCRICAO", QString::fromUtf8("Descrição da Foto")},
                 {"FOTO", QStringLiteral("..."), {}, true}};
    auto* pagina = e.pagina(g.pagina);
    e.foto = new QLabel(pagina);
    e.foto->setObjectName(QStringLiteral("qrifoto"));
    e.foto->setScaledContents(true);
    e.foto->setMinimumSize(160, 120);
    // Added before the constructor adds the grid, so picture and hint sit above it, while the
    // button in g.abaixo goes below.
    pagina->layout()->addWidget(e.foto);
    auto* dica = new QLabel(QString::fromUtf8("Obs.: Duplo-Clique sobre o Item no Quadro para Abrir."), pagina);
    pagina->layout()->addWidget(dica);
    auto* abre = new QToolButton(pagina);
    abre->setObjectName(QStringLiteral("btnabre_foto"));
    g.abaixo.push_back(abre);
    QObject::connect(abre, &QToolButton::clicked, pagina, [&e] {
        // An empty seq_foto means no photo row is current, which ends in the error message; a path
        // whose file does not exist is passed over silently.
        const QString f = e.seq_foto.isEmpty()
                              ? QString()
                              : arquivo_da_linha(e, e.grade("CAD_IT_PRODUTO_FOTO").cds);
        if (f.isEmpty()) {
            mostra_mensagem(QString::fromUtf8("Erro ao carregar a foto do produto. Verifique..."));
        } else if (QFileInfo::exists(f)) {
            abre_arquivo_anexo(f);
        }
    });

    g.ganchos = [&g] {
        g.cds.fieldByName("DESCRICAO").onSetText = [](db::Field& f, const QString& s) { f.setAsString(s.toUpper()); };
    };
    // Runs in onNewRecord after SEQ is set, so the row with SEQ 3 starts as "Foto 3".
    g.novaLinha = [](db::ClientDataSet& ds) {
        if (ds.fieldByName("DESCRICAO").asString().isEmpty()) {
            ds.fieldByName("DESCRICAO").setAsString(QStringLiteral("Foto ") + ds.fieldByName("SEQ").asString());
        }
    };
    g.vazia = [](db::ClientDataSet& ds) { return ds.fieldByName("DESCRICAO").asString().trimmed().isEmpty(); };
    // The default description keeps a fresh row from counting as empty, so untouched means still
    // inserting and no picture chosen for its SEQ.
    g.intocada = [&e, &g] {
        return g.cds.state() == db::ClientDataSet::State::Insert &&
               e.fotos_novas.count(g.cds.fieldByName("SEQ").asInteger()) == 0;
    };
    // A removed row's file goes with a committed save; a picture chosen for it is forgotten.
    g.cds.beforeDelete = [&e](db::ClientDataSet& ds) {
        const int seq = ds.fieldByName("SEQ").asInteger();
        e.fotos_novas.erase(seq);
        // A row still marked Inserted was never saved and has no file of its own to delete.
        if (ds.updateStatus() != db::UpdateStatus::Inserted && !ds.fieldByName("CADASTRO").isNull()) {
            e.fotos_excluidas.insert(arquivo_foto_produto(empresa_atual, ds.fieldByName("CADASTRO").asString(), seq));
        }
    };
    g.depois = [&e](db::ClientDataSet& ds) {
        // Two digits, as in the file name: SEQ 3 gives "03".
        e.seq_foto = ds.isEmpty() ? QString() : QStringLiteral("%1").arg(ds.fieldByName("SEQ").asInteger(), 2, 10, QLatin1Char('0'));
        mostra_foto(e, arquivo_da_linha(e, ds));
    };
    g.pergunta = [&e](db::ClientDataSet& ds) {
        // Shows the picture of the row in question before the user answers.
        mostra_foto(e, arquivo_da_linha(e, ds));
        return QString::fromUtf8("Desejas Realmente Excluir a Foto ") + ds.fieldByName("DESCRICAO").asString() +
               QString::fromUtf8(" da Relação de Fotos do Produto ?");
    };
    g.saiComEnter = [&g] { return coluna_atual(g) == 2 && g.vazia(g.cds); };
    g.destinoEnter = [&e] { sai_das_fotos(e); };
    // With this set, the key handler goes on after destinoEnter instead of stopping there.
    g.enterSegue = true;
    g.salto = [](int coluna) { return coluna == 0 ? 1 : coluna; };
    g.f4 = [&e, &g] { escolhe_foto(e, g); };
    g.novaLinhaAoEntrar = false;
    g.entrando = [&e, &g] {
        if (!e.regras.editavel() || !g.cds.isEmpty()) {
            return;
        }
        if (mostra_confirmacao(QString::fromUtf8("Desejas cadastrar uma foto no Produto ?"))) {
            escolhe_foto(e, g);
        } else {
            sai_das_fotos(e);
        }
    };
    g.duploClique = [&e, &g] {
        auto& ds = g.cds;
        e.seq_foto = QStringLiteral("%1").arg(ds.fieldByName("SEQ").asInteger(), 2, 10, QLatin1Char('0'));
        mostra_foto(e, arquivo_da_linha(e, ds));
    };
}

}  // namespace zx::produtos
