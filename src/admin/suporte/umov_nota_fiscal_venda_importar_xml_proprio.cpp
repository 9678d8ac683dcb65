// The company's own authorised NF-e files read back into sales invoices: a folder listed, the
// ticked files each saved as an authorised invoice with its items (customers and carriers
// registered when missing) and moved into the document folder of its month.
#include "admin/suporte/textos_nfe.h"
#include "admin/telas_admin.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivo_limitado.h"
#include "common/arquivos_processos.h"
#include "common/arredondamento.h"
#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/rotinas_sistema.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/autenticidade_documento.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/xml/leitor.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"
#include "registrations/consultas/busca_produto.h"
#include "sales/nota_fiscal_venda.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <optional>
#include <stdexcept>

namespace zx::admin {
namespace importacao_xml_proprio {

using fiscal::Currency;

double casas(Currency valor, int n) {
    return arredonda_valor(valor.ParaDouble(), n);
}

// QString::fromStdString reads the bytes as UTF-8, so accented names from the parsed document
// reach the datasets and messages intact.
QString texto(const std::string& s) {
    return QString::fromStdString(s);
}

// A text cut to the column's width; an empty text leaves the column empty (null), as a
// required column left without a value must be refused.
void poe_texto(db::ClientDataSet& ds, const char* coluna, const QString& valor) {
    // The field itself is needed, not just its name, because its declared type and size decide
    // whether the text is cut.
    db::Field& f = ds.fieldByName(coluna);
    if (valor.isEmpty()) {
        f.clear();
        return;
    }
    const auto tipo = f.def().type;
    // Only the two bounded character types are cut; any other type, such as the one that takes a
    // whole XML, receives the text in full. With a width of 60, a text of 75 characters keeps its
    // first 60. A size of 0 counts as no known width and cuts nothing.
    const bool curto =
        tipo == db::ColumnInfo::Type::String || tipo == db::ColumnInfo::Type::FixedChar;
    f.setValue(curto && f.size() > 0 ? valor.left(f.size()) : valor);
}

// Unlike poe_texto, this stores the value as given: no cutting to the width and no turning of an
// empty text into null. Use it for numbers, dates and fixed short codes, and poe_texto for text
// that comes from the file.
void poe(db::ClientDataSet& ds, const char* coluna, const db::Value& valor) {
    ds.fieldByName(coluna).setValue(valor);
}

// A moment of 0 is how the parsed document shows an absent date, so it gives an empty value
// instead of the date that serial number 0 would decode to. Otherwise the time of day is dropped
// and only year, month and day are kept.
db::Value data_documento(fiscal::TDateTime momento) {
    if (momento.valor == 0) {
        return {};
    }
    const fiscal::PartesDataHora p = fiscal::DecodificaDataHora(momento);
    return QDate(p.ano, p.mes, p.dia);
}

// The document holds the CEP as an integer, which loses its leading zeros. Padding to 8 digits
// restores them before formatting: 1001000 becomes 01001000. Zero or less gives an empty text,
// which poe_texto then stores as null.
QString cep(int valor) {
    return valor > 0 ? formata_cep(QStringLiteral("%1").arg(valor, 8, 10, QLatin1Char('0')))
                     : QString();
}

// The result is the number stored in MODALIDADE_FRETE, written out case by case so that it does
// not depend on the order of the enumeration. A mode that is not one of the three named cases is
// stored as 9.
int modalidade_frete(fiscal::TdfeModoFrete m) {
    switch (m) {
        case fiscal::mdEmitente:
            return 0;
        case fiscal::mdDestinatario:
            return 1;
        case fiscal::mdTerceiros:
            return 2;
        default:
            return 9;
    }
}

// The person a document names, as the invoice takes it.
struct Pessoa {
    // When nova is true this is a provisional code and must not reach the database; the insert
    // hook on the invoice provider swaps it for the real one.
    int cadastro = 0;
    QString nome, cnpj_cpf, ie_rg, endereco, nome_cidade, estado;
    int cidade = 0;
    bool nova = false;  // appended in this file: its code is a stand-in until it is written
};

// The results steer the loop in btnconfirmarClick. Ignorado is a file that is not for this import,
// such as one that does not load, belongs to another issuer or is already stored. Recusado goes on
// to the next file but withholds the closing success message. CabecalhoRecusado unticks the line.
// Failures while the items are filled do not come back as a result: they arrive as exceptions and
// end the run.
enum class Resultado { Ignorado, Importado, Recusado, CabecalhoRecusado };

// The window works on one file at a time through shared state: the document component's list holds
// the parsed file, nota_ the invoice being built and cdspessoa_ the people to register with it.
// abre_vazios empties the datasets and the code maps before each file, and grava_nota_importada
// writes them together. Anything added to this per-file state has to be reset in abre_vazios too,
// or it leaks into the next invoice.
class Tfrmmov_nota_fiscal_venda_importar_xml_proprio : public ui::Janela {
public:
    explicit Tfrmmov_nota_fiscal_venda_importar_xml_proprio(QWidget* pai)
        : ui::Janela(pai), nota_(dm->Firebird), dsppessoa_(dm->Firebird, "CAD_PESSOA") {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio"));
        setWindowTitle(QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio"));
        titulo_tela_atual = windowTitle();

        auto* rotulo =
            new QLabel(QStringLiteral("Caminho dos arquivos XML a serem importados"), this);
        edcaminho_arquivo_ = new QLineEdit(this);
        edcaminho_arquivo_->setObjectName(QStringLiteral("edcaminho_arquivo"));
        // The path can only change through the folder dialog, so what the field shows is a folder
        // that was picked there. btnconfirmarClick relies on this text to rebuild the list after a
        // run.
        edcaminho_arquivo_->setReadOnly(true);
        edcaminho_arquivo_->setMinimumWidth(480);
        rotulo->setBuddy(edcaminho_arquivo_);
        sbselecionar_pasta_ = new QToolButton(this);
        sbselecionar_pasta_->setObjectName(QStringLiteral("sbselecionar_pasta"));
        sbselecionar_pasta_->setText(QStringLiteral("..."));
        sbselecionar_pasta_->setToolTip(
            QStringLiteral("Selecionar a pasta com os arquivos XML que seja importar"));
        sbselecionar_pasta_->setFocusPolicy(Qt::NoFocus);
        auto* linha = new QHBoxLayout;
        linha->addWidget(edcaminho_arquivo_, 1);
        linha->addWidget(sbselecionar_pasta_);

        clbarquivos_ = new QListWidget(this);
        clbarquivos_->setObjectName(QStringLiteral("clbarquivos"));
        cbselecionar_todos_ = new QCheckBox(QStringLiteral("Selecionar Todos"), this);
        cbselecionar_todos_->setObjectName(QStringLiteral("cbselecionar_todos"));
        btnconfirmar_ = new QPushButton(QStringLiteral("Importar"), this);
        btnconfirmar_->setObjectName(QStringLiteral("btnconfirmar"));
        btncancelar_ = new QPushButton(QStringLiteral("Sair"), this);
        btncancelar_->setObjectName(QStringLiteral("btncancelar"));
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(cbselecionar_todos_);
        botoes->addStretch();
        for (auto* b : {btnconfirmar_, btncancelar_}) {
            // Inside a dialog a push button is auto-default, so Enter could press it. Switching
            // this off keeps a stray Enter from starting an import or closing the window.
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(rotulo);
        layout->addLayout(linha);
        layout->addWidget(clbarquivos_, 1);
        layout->addLayout(botoes);
        resize(720, 480);

        connect(sbselecionar_pasta_, &QToolButton::clicked, this,
                [this] { executa([this] { sbselecionar_pastaClick(); }); });
        // clicked fires for the user's own clicks only, not for setChecked. That lets
        // lista_arquivos_xml reset the box without running the handler over the list.
        connect(cbselecionar_todos_, &QCheckBox::clicked, this,
                [this] { cbselecionar_todosClick(); });
        connect(btnconfirmar_, &QPushButton::clicked, this,
                [this] { executa([this] { btnconfirmarClick(); }); });
        connect(btncancelar_, &QPushButton::clicked, this, [this] { reject(); });

        // Runs last in the constructor, once the widgets exist and are connected, because it also
        // sets up the datasets that the click handlers use.
        executa([this] { FormCreate(); });
    }

private:
    void FormCreate() {
        // Comes before any file is loaded, since carrega and the destination path both go through
        // the component configured here.
        fiscal::configura_componente_nfe();
        // The rows are the file's as it states them: none of the invoice window's line rules,
        // sums or checks run here.
        nota_.cdsnota_fiscal_venda.beforePost = nullptr;
        // These handlers would react to each posted or deleted item. With them in place, values
        // computed for a typed invoice could replace those of the authorised document.
        nota_.cdsit_nota_venda_produto.beforePost = nullptr;
        nota_.cdsit_nota_venda_produto.afterPost = nullptr;
        nota_.cdsit_nota_venda_produto.afterDelete = nullptr;
        // Runs inside cab.append(), so the defaults are in the row before cabecalho writes the
        // file's values over them.
        nota_.cdsnota_fiscal_venda.onNewRecord = [this](db::ClientDataSet& n) {
            cdsnota_fiscal_vendaNewRecord(n);
        };
        // The reconcile handlers report a database refusal instead of letting it pass unseen. The
        // refusal itself is learned by importa_arquivo from nota_.erro_gravacao after the write.
        nota_.cdsnota_fiscal_venda.onReconcileError = [this](db::ClientDataSet& ds,
                                                             const db::Error& e, db::UpdateKind) {
            mostra_recusa(ds, QStringLiteral("Erro ao aplicar as alterações da nota fiscal: "), e);
        };
        nota_.cdsit_nota_venda_produto.onReconcileError = [this](db::ClientDataSet& ds,
                                                                 const db::Error& e,
                                                                 db::UpdateKind) {
            mostra_recusa(
                ds, QStringLiteral("Erro ao aplicar as alterações nos itens da nota fiscal: "), e);
        };
        // A new person takes its code from the generator when it is written; the invoice then
        // names it by that code, not by the stand-in it was appended under.
        dsppessoa_.setSql("SELECT P.* FROM CAD_PESSOA P WHERE P.CADASTRO = :CADASTRO");
        // Must come before the next statement, which takes over whatever handler the provider
        // holds at that point. Registered later, it would not be part of the chain wrapped below.
        registra_historico_provider(dsppessoa_, [] { return true; });
        // The existing handler is moved out and captured by the new one, so it still runs, once,
        // in the middle of it. Assigning a new handler without calling it would lose the step that
        // gives the person its final code.
        auto tomaChave = std::move(dsppessoa_.beforeUpdateRecord);
        dsppessoa_.beforeUpdateRecord = [this, tomaChave](db::Provider& p, db::DeltaRecord& d,
                                                          db::UpdateKind k, bool& aplicado) {
            const int provisorio = d.newValue("CADASTRO").asInteger();
            tomaChave(p, d, k, aplicado);
            chaves_pessoas_[provisorio] = d.newValue("CADASTRO").asInteger();
        };
        cdspessoa_.setProvider(&dsppessoa_);
        registra_tratamento_erro(cdspessoa_);
        cdspessoa_.onNewRecord = [this](db::ClientDataSet& p) { cdspessoaNewRecord(p); };
        // The same wrapping is used for the invoice header, except that here the added work comes
        // first, so the original handler already sees the final person codes.
        auto gravaNota = std::move(nota_.MOV_NOTA_FISCAL_VENDA.beforeUpdateRecord);
        nota_.MOV_NOTA_FISCAL_VENDA.beforeUpdateRecord = [this, gravaNota](
                                                             db::Provider& p, db::DeltaRecord& d,
                                                             db::UpdateKind k, bool& aplicado) {
            if (k == db::UpdateKind::Insert) {
                for (const auto& [coluna, provisorio] : pessoas_novas_nota_) {
                    d.setNewValue(coluna, chaves_pessoas_.at(provisorio));
                }
            }
            gravaNota(p, d, k, aplicado);
        };
        // Puts the people ahead of the invoice in the write. The header hook reads the codes that
        // the people's hook records, so the reverse order would store 0 as the client or carrier.
        nota_.gravar_antes = {&cdspessoa_};
        // Leaves the datasets open and empty, so their columns exist before the first append.
        abre_vazios();
    }

    // The component is shared through componentes_fiscais(), not owned by this window, so its
    // NotasFiscais list holds whatever was loaded last by whoever used it.
    fiscal::TZxNFe& componente() { return fiscal::componentes_fiscais().ZxNFe1; }

    // The reset between files, also used after each failure once rows may have been appended. Rows
    // left pending here would be written together with the next file's invoice.
    void abre_vazios() {
        nota_.abre(0, 0);
        cdspessoa_.close();
        // Reopening with code -1 brings the columns of CAD_PESSOA without a row, provided no
        // person has that code. New people are only appended, so no registered person is loaded or
        // changed through this dataset.
        dsppessoa_.param("CADASTRO") = -1;
        cdspessoa_.open();
        pessoas_novas_nota_.clear();
        chaves_pessoas_.clear();
    }

    // While files are read the event loop keeps running, so a click could start a second load that
    // clears the document list in use. Disabling these controls for the duration prevents that.
    void habilita(bool sim) {
        for (QWidget* w : std::initializer_list<QWidget*>{clbarquivos_, sbselecionar_pasta_,
                                                          btnconfirmar_, btncancelar_}) {
            w->setEnabled(sim);
        }
    }

    void sbselecionar_pastaClick() {
        // The dialog opens on the folder already shown or, the first time, on the NFe folder under
        // the server directory.
        QString inicial = edcaminho_arquivo_->text();
        if (inicial.isEmpty()) {
            inicial = diretorio_servidor + QStringLiteral("/NFe");
        }
        const QString escolhida = ui::messageDriver().chooseFolder(
            QStringLiteral("Selecionar a pasta com os arquivos XML que seja importar"), inicial);
        if (!escolhida.isEmpty()) {
            edcaminho_arquivo_->setText(escolhida);
        }
        clbarquivos_->clear();
        // Cancelling the dialog does not leave the list as it was: it is rebuilt from the starting
        // folder, and ticks made before are lost because the items are new.
        lista_arquivos_xml(escolhida.isEmpty() ? inicial : escolhida, true, true);
    }

    void cbselecionar_todosClick() {
        const Qt::CheckState estado =
            cbselecionar_todos_->isChecked() ? Qt::Checked : Qt::Unchecked;
        // Sets each line to the box's state, replacing any individual ticks. Lines changed
        // afterwards do not update the box.
        for (int i = 0; i < clbarquivos_->count(); ++i) {
            clbarquivos_->item(i)->setCheckState(estado);
        }
    }

    // The document 0 of `arquivo`, loaded into the emptied list; null when the file does not load.
    fiscal::NotaFiscal* carrega(const QString& arquivo) {
        // The list is emptied first, so item 0 is the first document of this file and not a
        // leftover. The pointer returned belongs to the list and dies with the next Clear, which
        // means the next call of carrega: use it up before loading another file.
        fiscal::TNotasFiscais& notas = componente().NotasFiscais;
        notas.Clear();
        try {
            if (!notas.CarregaArquivo(arquivo.toStdString())) {
                return nullptr;
            }
        } catch (const std::exception&) {
            // Not an NF-e this reader takes (or not readable): it is not offered.
            return nullptr;
        }
        return &notas.ObtemItem(0);
    }

    void lista_arquivos_xml(const QString& pasta, bool recursivo, bool mensagem) {
        // New lines start unticked, so the box has to match them.
        cbselecionar_todos_->setChecked(false);
        habilita(false);
        // A guard object, so that the controls come back on each way out: the early returns, the
        // normal end and an exception from the scan. As it lives until the function returns, they
        // stay disabled while the closing message is shown.
        struct Habilita {
            Tfrmmov_nota_fiscal_venda_importar_xml_proprio& j;
            ~Habilita() { j.habilita(true); }
        } habilita_ao_fim{*this};
        lista_pasta(pasta, recursivo);
        // The rebuild after an import passes false here, so the user sees the result of the import
        // and not a second report on the folder.
        if (!mensagem) {
            return;
        }
        if (clbarquivos_->count() == 0) {
            mostra_mensagem(QStringLiteral("Nenhum arquivo XML encontrado... Verifique!!!"));
            return;
        }
        mostra_mensagem(
            QStringLiteral("Arquivos lidos com sucesso. ") + obtem_quebra_linha_dupla() +
            QStringLiteral("Foram encontrados ") + QString::number(clbarquivos_->count()) +
            QStringLiteral(
                " arquivos XML que referem-se à NF-es. Selecione os arquivos desejados e "
                "clique em importar para gravá-los na tela de \"Emissão de Notas Fiscais\"."));
    }

    // Adds the folder's files that hold an authorised NF-e; sub-folders (a folder named
    // "*.xml" too) add theirs to the same list when `recursivo`.
    void lista_pasta(const QString& pasta, bool recursivo) {
        // An empty path would make QDir stand for the program's current directory, and the scan
        // would then walk through files nobody chose.
        if (pasta.isEmpty()) {
            return;
        }
        const QDir dir(pasta);
        // Hidden and system entries are included, so files carrying those attributes are found
        // too. Leaving out "." and ".." is what keeps the recursion from circling in the same
        // folder or climbing to the parent.
        const QFileInfoList entradas = dir.entryInfoList(
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
            QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& e : entradas) {
            // Keeps the window painted during a long scan, at the price of handling input in the
            // middle of it; see habilita.
            QCoreApplication::processEvents();
            // Folders are dealt with before the extension is looked at, so a folder whose name
            // ends in .xml is never handed to the reader as a file.
            if (e.isDir()) {
                if (recursivo) {
                    lista_pasta(e.filePath(), recursivo);
                }
                continue;
            }
            if (!e.fileName().endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) {
                continue;
            }
            // Each candidate is fully parsed just to decide whether it is listed. A file without a
            // key in its protocol part is left out. The pointer is used at once and not kept,
            // because the next file invalidates it.
            const fiscal::NotaFiscal* n = carrega(e.filePath());
            if (n && !n->NFe.procNFe.chNFe.empty()) {
                // Passing the list as parent adds the item to it and gives the list ownership. The
                // text is the full path, and btnconfirmarClick reads it back as the file to
                // import.
                auto* linha = new QListWidgetItem(e.filePath(), clbarquivos_);
                linha->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                // Setting a state is what makes the check box appear at all; the checkable flag
                // alone shows none.
                linha->setCheckState(Qt::Unchecked);
            }
        }
    }

    void btnconfirmarClick() {
        if (!mostra_confirmacao(
                QStringLiteral("Deseja realmente importar os arquivos selecionados?"))) {
            return;
        }
        // Counted beforehand because the progress bar needs its total at the start; the same total
        // appears in the "k/n" text.
        int n = 0;
        for (int i = 0; i < clbarquivos_->count(); ++i) {
            n += clbarquivos_->item(i)->checkState() == Qt::Checked ? 1 : 0;
        }
        bool erro = false;
        bool recusado = false;
        // Registrations may have changed since the last run.
        naturezas_.clear();
        // The caches then serve the whole run, so a product or nature that repeats across many
        // files is searched once.
        produtos_.clear();
        {
            // Declared before the work starts, so the closing steps run even when an exception
            // leaves the block. The rebuild drops moved files that are no longer under the folder
            // and shows again those left there. It runs at the end of the inner block, before the
            // success message below.
            struct Conclui {
                Tfrmmov_nota_fiscal_venda_importar_xml_proprio& j;
                ~Conclui() {
                    finaliza_barra_progresso();
                    j.clbarquivos_->clear();
                    j.lista_arquivos_xml(j.edcaminho_arquivo_->text(), true, false);
                    j.habilita(true);
                }
            } conclui{*this};
            inicia_barra_progresso(n, QStringLiteral("Importando arquivos selecionados"));
            habilita(false);
            int k = 0;
            // The loop goes by position in the list, so nothing in its body may add or remove
            // lines; the list is only rebuilt by the guard afterwards. An exception sets erro and
            // stops at that file, while a refusal lets the next one proceed.
            for (int i = 0; i < clbarquivos_->count() && !erro; ++i) {
                QListWidgetItem* linha = clbarquivos_->item(i);
                if (linha->checkState() != Qt::Checked) {
                    continue;
                }
                ++k;
                avanca_barra_progresso(1, QStringLiteral("Importando Arquivo: ") +
                                              QString::number(k) + QLatin1Char('/') +
                                              QString::number(n));
                try {
                    switch (importa_arquivo(linha->text())) {
                        case Resultado::CabecalhoRecusado:
                            linha->setCheckState(Qt::Unchecked);
                            break;
                        case Resultado::Recusado:
                            recusado = true;
                            break;
                        default:
                            break;
                    }
                } catch (const std::exception& e) {
                    // The failure may have come at any point, so pending rows are dropped here
                    // even if importa_arquivo already did so.
                    abre_vazios();
                    linha->setCheckState(Qt::Unchecked);
                    erro = true;
                    mostra_mensagem(QString::fromUtf8(e.what()));
                }
            }
        }
        // A file the database refused has said so, and stays in the folder to be imported again.
        if (!erro && !recusado) {
            mostra_mensagem(
                QStringLiteral("Os arquivos selecionados foram importados com sucesso."));
        }
    }

    // Series and number identify an invoice within the current company, so the same number in
    // another series does not count as a duplicate. A row whose number is 0 counts as not found.
    bool nota_existe(int serie, int numero) {
        db::Statement st(
            dm->Firebird,
            R"sql(SELECT N.EMPRESA, N.SERIE, N.NUMERO FROM MOV_NOTA_FISCAL_VENDA N WHERE N.EMPRESA = :EMPRESA AND N.SERIE = :SERIE AND N.NUMERO = :NUMERO)sql",
            dm->Firebird.openTransaction());
        st.param("EMPRESA") = empresa_atual;
        st.param("SERIE") = serie;
        st.param("NUMERO") = numero;
        st.execute();
        return st.next() && st.fieldByName("NUMERO").asInteger() != 0;
    }

    Resultado importa_arquivo(const QString& arquivo) {
        // From here to the end of the import nfe refers into the component's list, so nothing on
        // the way may call carrega or clear that list.
        const fiscal::NotaFiscal* carregada = carrega(arquivo);
        if (!carregada) {
            return Resultado::Ignorado;
        }
        // One invoice takes one document: a file of several says so rather than taking the first.
        if (const size_t n = componente().NotasFiscais.Count(); n > 1) {
            mostra_mensagem(QStringLiteral("O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                            QStringLiteral(" não foi Importado: ele contém ") + QString::number(n) +
                            QStringLiteral(" NF-e; importe um arquivo de cada NF-e."));
            return Resultado::Recusado;
        }
        const fiscal::TNFe& nfe = carregada->NFe;
        const QString chave = texto(nfe.procNFe.chNFe);
        // Three silent reasons to leave a file alone: another issuer, no protocol key, or an
        // invoice already stored. Both CNPJs are compared in formatted form, so punctuation in the
        // file makes no difference. The database is queried only when the first two tests pass.
        if (formata_cnpj_cpf(texto(nfe.emit.CNPJouCPF)) != obtem_cnpj_empresa_formatado() ||
            chave.isEmpty() || nota_existe(nfe.ide.serie, nfe.ide.nNF)) {
            return Resultado::Ignorado;
        }
        // A recipient's number of the wrong length or check digits is refused, not cut to fit.
        const QString destinatario = somente_numeros(texto(nfe.dest.CNPJouCPF));
        // An empty number passes, since a document may name a recipient without one. Otherwise the
        // length picks the check: 14 digits must be a valid CNPJ and 11 a valid CPF, so a number
        // of 13 digits is refused without any check-digit test.
        if (!destinatario.isEmpty() &&
            !(destinatario.size() == 14 ? valida_cnpj(destinatario)
                                        : destinatario.size() == 11 && valida_cpf(destinatario))) {
            mostra_mensagem(QStringLiteral("O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                            QStringLiteral(" não foi Importado: o CNPJ/CPF do Destinatário no arquivo XML é Inválido (") +
                            texto(nfe.dest.CNPJouCPF) + QStringLiteral(")."));
            return Resultado::Recusado;
        }
        // An authorised invoice stands on its signature, its certificate's authority and its
        // protocol: one nothing vouches for is never stored as the company's document.
        const ArquivoLido bytes = le_arquivo_limitado(arquivo, static_cast<qint64>(fiscal::kTamanhoMaximoXML));
        // The check works on the raw bytes of the file and not on the parsed document, because a
        // signature covers the content as written. When the read fails, v is a default result and
        // goes through the same test below.
        const fiscal::TVerificacaoAssinatura v =
            bytes.ok() ? fiscal::verifica_documento_externo(
                             std::string_view(bytes.dados.constData(), static_cast<size_t>(bytes.dados.size())))
                       : fiscal::TVerificacaoAssinatura{};
        // A valid signature alone is not enough: the key it vouches for must also be the key this
        // import read, or a signed document could cover for different data. Both sides are
        // compared as digits only.
        if (!v.Verificada() || QString::fromStdString(v.Chave) != somente_numeros(chave)) {
            mostra_mensagem(QStringLiteral("O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
                            QStringLiteral(" não foi Importado: ") + fiscal::motivo_documento_externo(v, "a NF-e") +
                            QStringLiteral("."));
            return Resultado::Recusado;
        }
        // Taken now, while the reader's list of unread groups is at hand, but shown only after the
        // import succeeds.
        const QString aviso = fiscal::aviso_grupos_nao_guardados(carregada->LeitorNFe.NaoLidos, arquivo);
        // Comes after the checks, so a file turned away above costs no reset, and before the first
        // append.
        abre_vazios();
        db::ClientDataSet& cab = nota_.cdsnota_fiscal_venda;
        try {
            // append fires the new-record defaults, cabecalho fills in the file's values and may
            // append people as well, and post closes the row. A failure in any of the three is
            // answered by emptying everything, people included.
            cab.append();
            cabecalho(nfe, QString::fromStdString(carregada->XMLGerado));
            cab.post();
        } catch (const std::exception&) {
            // A header the file cannot fill drops that file only.
            abre_vazios();
            return Resultado::CabecalhoRecusado;
        }
        db::ClientDataSet& it = nota_.cdsit_nota_venda_produto;
        // Differs from the header on purpose of scope: an exception here is passed on after the
        // reset, so it reaches btnconfirmarClick, which shows it and ends the run.
        try {
            // The header is already posted when the items are appended, and they carry its series
            // and number. A document without items simply adds no rows.
            for (std::size_t i = 0; i < nfe.det.Count(); ++i) {
                it.append();
                item(nfe, nfe.det[i], nfe.ide.serie, nfe.ide.nNF);
                it.post();
            }
        } catch (...) {
            abre_vazios();
            throw;
        }
        grava_nota_importada();
        // The write reports a database refusal through this flag, after the reconcile handler has
        // shown the message. The file is then not moved, so it can be chosen again.
        if (nota_.erro_gravacao) {
            // Nothing of a refused file waits to be written with the next one.
            abre_vazios();
            return Resultado::Recusado;
        }
        // Characters 2 to 5 of an access key, counting from 0, are the year and month of issue. A
        // key starting with 352407 gives "2407", and so a folder ending in 202407/NFe. The pieces
        // are joined as they are, so PathSalvar has to bring its own final separator.
        const QString destino =
            QString::fromStdString(componente().Configuracoes().Arquivos().PathSalvar()) +
            QStringLiteral("20") + chave.mid(2, 4) + QStringLiteral("/NFe");
        // A file listed from its month folder is where it belongs: copied over itself and then
        // deleted, it would be lost.
        if (QFileInfo(arquivo).absoluteDir() != QDir(destino)) {
            copia_arquivo(arquivo, destino, true, true);
        }
        // Imported: what of the file the invoice does not keep is said once.
        if (!aviso.isEmpty()) {
            mostra_mensagem(aviso);
        }
        return Resultado::Importado;
    }

    // The single point where a built invoice is written: the people queued in gravar_antes and the
    // invoice with its items all go out through this call.
    void grava_nota_importada() { nota_.grava_nota_fiscal_venda(); }

    // The refused invoice named, the engine's text in the error log under the table written.
    void mostra_recusa(db::ClientDataSet& ds, const QString& inicio, const db::Error& e) {
        // Logs under the table name of the dataset that failed, which is why the dataset is passed
        // in. The invoice is named from numero_nota_ and serie_nota_, for example 1234/1, values
        // that cabecalho stored at its start.
        grava_log_erro_tabela(&ds, QString::fromStdString(ds.providerName()), e.message());
        mostra_mensagem(inicio + QString::number(numero_nota_) + QLatin1Char('/') +
                        QString::number(serie_nota_) + obtem_quebra_linha_dupla() + e.message());
    }

    // Defaults for the columns the file does not state, plus some that cabecalho may replace
    // later. The flag columns in this code use "1" for no and "2" for yes, as in
    // NOTA_FISCAL_ENTRADA, which becomes "2" for an entry document.
    void cdsnota_fiscal_vendaNewRecord(db::ClientDataSet& n) {
        const auto empresa = [](const char* c) { return dm->qryempresa.fieldByName(c).asString(); };
        poe(n, "EMPRESA", empresa_atual);
        poe(n, "TIPO_NOTA", "NF");
        poe(n, "STATUS", "NFE Autorizada");
        // The company's own wording stands when the document lists no volumes. When it lists one,
        // cabecalho writes the first volume's text over it, even if that text is empty.
        poe_texto(n, "ESPECIE", empresa("ESPECIE_NOTA_FISCAL_VENDA"));
        poe_texto(n, "MARCA", empresa("MARCA_NOTA_FISCAL_VENDA"));
        poe(n, "PERCENTUAL_FUNDO_RURAL", 0.0);
        poe(n, "NSU_NOTA_FISCAL", QString::number(obtem_proximo_nsu_nota_fiscal(dm->Firebird)));
        poe(n, "TIPO_NOTA_FISCAL", "Produto");
        for (const char* c :
             {"NOTA_FISCAL_PRODUTOR", "NOTA_COMPLEMENTO_ICMS", "NOTA_FISCAL_IMPRESSA",
              "FRETE_PAGO_PELO_DESTINATARIO", "ENTREGUE_CLIENTE", "ENTREGUE_TRANSPORTADORA",
              "UTILIZAR_PRECO_PROMOCAO", "COMUNICADO_ENVIO_NFE_POR_EMAIL"}) {
            poe(n, c, "1");
        }
        poe_texto(n, "REGIME_TRIBUTARIO", empresa("REGIME_TRIBUTARIO_NOTA_VENDA"));
        poe(n, "VALOR_DESCONTO", 0.0);
        poe(n, "USUARIO_SENHA_PREVENCAO", 0);
        db::Statement st(
            dm->Firebird,
            R"sql(SELECT P.CADASTRO, P.NOME FROM CAD_PESSOA P WHERE P.TIPO_VENDEDOR = '2' ORDER BY P.CADASTRO)sql",
            dm->Firebird.openTransaction());
        st.execute();
        // The document names no seller, so the registered one with the lowest code is taken.
        // Without any, the invoice gets code 0 and the name X, so neither column is left null.
        const bool tem = st.next() && st.fieldByName("CADASTRO").asInteger() >= 1;
        poe(n, "VENDEDOR", tem ? st.fieldByName("CADASTRO").asInteger() : 0);
        poe_texto(n, "NOME_VENDEDOR",
                  tem ? st.fieldByName("NOME").asString() : QStringLiteral("X"));
    }

    void cdspessoaNewRecord(db::ClientDataSet& p) {
        // Stand-ins in the order the generator would hand the codes out.
        poe(p, "CADASTRO",
            static_cast<int>(consulta_proximo_codigo(dm->Firebird, QStringLiteral("CAD_PESSOA"))) +
                static_cast<int>(chaves_pessoas_.size()));
        chaves_pessoas_[p.fieldByName("CADASTRO").asInteger()] = 0;
        for (const char* c : {"FOR_INATIVO",
                              "VEN_INATIVO",
                              "FUN_INATIVO",
                              "TRA_INATIVO",
                              "TIPO_CLIENTE",
                              "TIPO_FORNECEDOR",
                              "TIPO_TRANSPORTADORA",
                              "TIPO_VENDEDOR",
                              "TIPO_FUNCIONARIO",
                              "TIPO_CONVENIO",
                              "CLI_BLOQUEAR_VENDA_CHEQUE",
                              "CLI_BLOQUEAR_VENDA_CREDIARIO",
                              "CLI_POSSUE_IMOVEL",
                              "CLI_POSSUE_AUTOMOVEL",
                              "CLI_PAGA_ALUGUEL",
                              "CLI_POSSUE_NIVEL_SUPERIOR",
                              "CLI_PASSOU_SERASA",
                              "CLI_PASSOU_SPC",
                              "CLI_CONTRATO_MANUTENCAO",
                              "CLI_13_SALARIO_MANUTENCAO",
                              "CLI_RESIDE_UM_ANO_ENDERECO",
                              "CLI_NAO_COBRAR_JUROS_MENSAL",
                              "CLI_NAO_IMPRIMIR_CARTA_DEBITO",
                              "CLI_BLOQUEAR_VENDA_DIAS_ATRASO",
                              "TRA_ENVIAR_COMUNICADO_NFE",
                              "TRA_CARREGAMENTO_AUTOMATICO",
                              "TRA_COLETA_PROPRIA",
                              "CLI_SPC",
                              "FOR_OPERADORA_CARTAO",
                              "USA_CONDICAO_PAGAMENTO_FIXA",
                              "EXPORTAR_API_FORNECEDOR",
                              "FOR_GERA_PC_UNICO_PV",
                              "EXPORTAR_ETIQUETA_API_FORNEC",
                              "FOR_GERA_PC_UNICO_FAIXA_CEP",
                              "FOR_ETIQUETA_PRODUTOS",
                              "FOR_ENVIAR_PEDIDOS_REPRES",
                              "FOR_USA_VENDA_A_ORDEM",
                              "FOR_CUSTO_FIXO_MENSAL"}) {
            // Every yes/no flag starts as "1", no. The caller then sets the role it needs to "2",
            // so cliente and transportadora must assign TIPO_CLIENTE or TIPO_TRANSPORTADORA after
            // the append, not before.
            poe(p, c, "1");
        }
        for (const char* c : {"VERIFICA_CTE_EMITIDO", "FOR_LANCA_PRODUTO_RECEBIMENTO",
                              "USA_CODIGO_BARRA_CARREGAMENTO", "FOR_AUTORIZA_PROMOCAO"}) {
            poe(p, c, "2");
        }
        poe(p, "CLI_PRAZO_VENCIMENTO_CREDIARIO", "Nenhum");
        // Not every database's person registration has this column.
        if (db::Field* f = p.findField("SITUACAO_DOCUMENTO_FISCAL")) {
            f->setValue(0);
        }
    }

    // The person of that formatted CNPJ/CPF: one appended for an earlier party of this file,
    // else the registered one of lowest code. A document without one names nobody registered.
    std::optional<Pessoa> busca_pessoa_por_cnpj(const QString& cnpj_cpf) {
        if (cnpj_cpf.isEmpty()) {
            return std::nullopt;
        }
        // Written once for two sources: a row of the dataset and a row of the query. campo hides
        // how a column is fetched, so both give a Pessoa filled the same way.
        const auto da_linha = [](const auto& campo) {
            Pessoa p;
            p.cadastro = campo("CADASTRO").asInteger();
            p.nome = campo("NOME").asString();
            p.cnpj_cpf = campo("CNPJ_CPF").asString();
            p.ie_rg = campo("IE_RG").asString();
            p.endereco = campo("ENDERECO").asString();
            p.cidade = campo("CIDADE").asInteger();
            p.nome_cidade = campo("NOME_CIDADE").asString();
            p.estado = campo("ESTADO").asString();
            return p;
        };
        // The pending rows are searched first because the database does not have them yet. Without
        // this, a new party that is both client and carrier would be appended twice. The walk
        // moves the dataset's cursor, so do not call this while a person row is being edited.
        for (cdspessoa_.first(); !cdspessoa_.eof(); cdspessoa_.next()) {
            if (cdspessoa_.fieldByName("CNPJ_CPF").asString() == cnpj_cpf) {
                Pessoa p = da_linha([this](const char* c) -> const db::Field& {
                    return cdspessoa_.fieldByName(c);
                });
                p.nova = true;
                return p;
            }
        }
        db::Statement st(
            dm->Firebird,
            R"sql(SELECT P.CADASTRO, P.NOME, P.CNPJ_CPF, P.IE_RG, P.ENDERECO, P.CIDADE, P.NOME_CIDADE, P.ESTADO FROM CAD_PESSOA P WHERE P.CNPJ_CPF = :CNPJ_CPF ORDER BY P.CADASTRO)sql",
            dm->Firebird.openTransaction());
        st.param("CNPJ_CPF") = cnpj_cpf;
        st.execute();
        if (!st.next() || !(st.fieldByName("CADASTRO").asInteger() > 0)) {
            return std::nullopt;
        }
        return da_linha([&st](const char* c) -> const db::Value& { return st.fieldByName(c); });
    }

    void cabecalho(const fiscal::TNFe& nfe, const QString& xml) {
        db::ClientDataSet& n = nota_.cdsnota_fiscal_venda;
        const fiscal::TIde& ide = nfe.ide;
        // Kept outside the dataset, and set before anything that can fail, because mostra_recusa
        // needs them to name the invoice.
        serie_nota_ = ide.serie;
        numero_nota_ = ide.nNF;
        poe(n, "MODELO_DOCUMENTO_FISCAL", ide.mod);
        poe(n, "SERIE", ide.serie);
        poe(n, "NUMERO", ide.nNF);
        poe(n, "NOTA_FISCAL_ENTRADA", ide.tpNF == fiscal::toEntrada ? "2" : "1");
        poe(n, "NOTA_VENDA_CONSUMIDOR_FINAL",
            ide.indFinal == fiscal::icfConsumidorFinal ? "2" : "1");
        poe(n, "EMISSAO", data_documento(ide.dhEmi));
        poe(n, "DATA_SAIDA", data_documento(ide.dhSaiEnt));
        // Only layouts before 3.10 carry the exit time apart.
        QString hora = QStringLiteral("00:00");
        if (ide.hSaiEnt.valor != 0) {
            const fiscal::PartesDataHora h = fiscal::DecodificaDataHora(ide.hSaiEnt);
            // Both parts are padded to two digits, so 9 hours and 5 minutes become 09:05.
            hora = QStringLiteral("%1:%2")
                       .arg(h.hora, 2, 10, QLatin1Char('0'))
                       .arg(h.minuto, 2, 10, QLatin1Char('0'));
        }
        poe(n, "HORA_SAIDA", hora);
        // The header takes the nature of the first item, while each item keeps its own. A document
        // without items leaves the column null instead of reading det[0] out of range.
        poe_texto(n, "NATUREZA_OPERACAO_01",
                  nfe.det.empty() ? QString() : formata_cfop(texto(nfe.det[0].prod.CFOP)));
        poe_texto(n, "DESCRICAO_NATUREZA_OPERACAO_01", texto(ide.natOp));
        poe_texto(n, "DESCRICAO_NATUREZA_NOTA_01", texto(ide.natOp));
        poe_texto(n, "OBSERVACAO_EXTRA", texto(nfe.infAdic.infCpl));
        poe(n, "FINALIDADE_EMISSAO_NFE", suporte::texto_finalidade_nfe(ide.finNFe));
        poe(n, "FORMA_EMISSAO_NFE", suporte::texto_forma_emissao_nfe(ide.tpEmis));
        // Only an explicit cash payment gives 0; any other value, an absent one included, gives 1.
        poe(n, "INDICADOR_FORMA_PAGAMENTO", ide.indPag == fiscal::cpVista ? 0 : 1);
        poe_texto(n, "IDENTIFICACAO_ARQUIVO_XML_NFE",
                  texto(nfe.procNFe.chNFe) + QStringLiteral("-nfe.xml"));
        poe_texto(n, "PROTOCOLO_ENVIO_NFE", texto(nfe.procNFe.nProt));
        poe_texto(n, "ARQUIVO_XML_NFE", xml);

        const fiscal::TICMSTot& t = nfe.total.ICMSTot;
        // The document's totals carry no base for these taxes, so the product total stands in
        // whenever the tax has a value. With products of 1000.00 and an IPI of 50.00, BASE_IPI is
        // 1000.00; with an IPI of 0 it is 0. The ICMS bases above come straight from the file.
        const auto base = [&](Currency valor) {
            return valor > Currency() ? casas(t.vProd, 2) : 0.0;
        };
        poe(n, "BASE_ICMS", casas(t.vBC, 2));
        poe(n, "VALOR_ICMS", casas(t.vICMS, 2));
        poe(n, "BASE_SUBSTITUICAO_TRIBUTARIA", casas(t.vBCST, 2));
        poe(n, "VALOR_SUBSTITUICAO_TRIBUTARIA", casas(t.vST, 2));
        poe(n, "BASE_IPI", base(t.vIPI));
        poe(n, "VALOR_IPI", casas(t.vIPI, 2));
        poe(n, "BASE_PIS", base(t.vPIS));
        poe(n, "VALOR_PIS", casas(t.vPIS, 2));
        poe(n, "BASE_COFINS", base(t.vCOFINS));
        poe(n, "VALOR_COFINS", casas(t.vCOFINS, 2));
        poe(n, "BASE_CALCULO_IMPORTACAO", base(t.vII));
        poe(n, "VALOR_IMPORTACAO", casas(t.vII, 2));
        poe(n, "VALOR_FRETE", casas(t.vFrete, 2));
        poe(n, "VALOR_SEGURO", casas(t.vSeg, 2));
        poe(n, "VALOR_DESPESA", casas(t.vOutro, 2));
        poe(n, "TOTAL_PRODUTO", casas(t.vProd, 2));
        // Replaces the 0.0 that the new-record defaults put in this column.
        poe(n, "VALOR_DESCONTO", casas(t.vDesc, 2));
        poe(n, "TOTAL_NOTA", casas(t.vNF, 2));
        poe(n, "VALOR_FCP_DESTINO", casas(t.vFCPUFDest, 2));
        poe(n, "VALOR_ICMS_INTER_DESTINO", casas(t.vICMSUFDest, 2));
        poe(n, "VALOR_ICMS_INTER_ORIGEM", casas(t.vICMSUFRemet, 2));

        // Both write into the header row being filled, so they must run between its append and its
        // post. The client goes first, and the carrier search can then find it among the pending
        // people.
        cliente(nfe);
        transportadora(nfe);

        const fiscal::TTransp& tr = nfe.transp;
        poe(n, "MODALIDADE_FRETE", modalidade_frete(tr.modFrete));
        poe_texto(n, "PLACA", texto(tr.veicTransp.placa));
        poe_texto(n, "UF_PLACA", texto(tr.veicTransp.UF));
        // The invoice has room for one trailer, so only the first is taken, and without one the
        // two columns keep what they had.
        if (!tr.reboque.empty()) {
            poe_texto(n, "PLACA_REBOQUE", texto(tr.reboque[0].placa));
            poe_texto(n, "UF_PLACA_REBOQUE", texto(tr.reboque[0].UF));
        }
        if (!tr.vol.empty()) {
            const fiscal::TVolCollectionItem& v = tr.vol[0];
            // Only the first group of volumes is stored: a document with groups of 10 and 5
            // volumes records 10, along with the weights of that group alone.
            poe(n, "VOLUME", v.qVol);
            poe_texto(n, "ESPECIE", texto(v.esp));
            poe_texto(n, "MARCA", texto(v.marca));
            poe_texto(n, "NUMERACAO_VOLUME_TRANSPORTADO", texto(v.nVol));
            poe(n, "PESO_LIQUIDO", v.pesoL.ParaDouble());
            poe(n, "PESO_BRUTO", v.pesoB.ParaDouble());
        }
    }

    // The party as a new person row, keyed by a stand-in code until it is written.
    void nova_pessoa(const QString& nome, const QString& cnpj_cpf, const QString& ie) {
        cdspessoa_.append();
        poe_texto(cdspessoa_, "NOME", nome);
        poe_texto(cdspessoa_, "CNPJ_CPF", cnpj_cpf);
        poe_texto(cdspessoa_, "TIPO_IE", obtem_tipo_contribuinte(cnpj_cpf, ie));
        poe_texto(cdspessoa_, "IE_RG", ie);
    }

    void cliente(const fiscal::TNFe& nfe) {
        db::ClientDataSet& n = nota_.cdsnota_fiscal_venda;
        const fiscal::TDest& d = nfe.dest;
        const fiscal::TEndereco& e = d.enderDest;
        // Searching and storing both use the formatted number, since the registration is compared
        // by exact text.
        const QString cnpj_cpf = formata_cnpj_cpf(texto(d.CNPJouCPF));
        const QString tipo_ie = obtem_tipo_contribuinte(cnpj_cpf, texto(d.IE));
        std::optional<Pessoa> p = busca_pessoa_por_cnpj(cnpj_cpf);
        if (!p) {
            nova_pessoa(texto(d.xNome), cnpj_cpf, texto(d.IE));
            poe_texto(cdspessoa_, "ENDERECO", texto(e.xLgr));
            poe_texto(cdspessoa_, "NUMERO_ENDERECO", texto(e.nro));
            poe_texto(cdspessoa_, "COMPLEMENTO", texto(e.xCpl));
            poe_texto(cdspessoa_, "BAIRRO", texto(e.xBairro));
            poe_texto(cdspessoa_, "CEP", cep(e.CEP));
            poe(cdspessoa_, "CIDADE", e.cMun);
            poe_texto(cdspessoa_, "FONE_01", texto(e.fone));
            poe_texto(cdspessoa_, "EMAIL", texto(d.email));
            poe(cdspessoa_, "CONSUMIDOR_FINAL",
                nfe.ide.indFinal == fiscal::icfConsumidorFinal ? "2" : "1");
            poe(cdspessoa_, "TIPO_CLIENTE", "2");
            cdspessoa_.post();
            p = Pessoa{
                cdspessoa_.fieldByName("CADASTRO").asInteger(), {}, {}, {}, {}, {}, {}, 0, true};
        }
        if (p->nova) {
            pessoas_novas_nota_["CLIENTE"] = p->cadastro;
        }
        poe(n, "CLIENTE", p->cadastro);
        // From here on the address and name are those of the document even when the client is
        // already registered with others, so the invoice shows what was authorised. The
        // registration itself is not updated.
        poe_texto(n, "NOME_CLIENTE", texto(d.xNome));
        poe_texto(n, "CNPJ_CPF_CLIENTE", cnpj_cpf);
        poe_texto(n, "TIPO_IE", tipo_ie);
        poe_texto(n, "IE_RG_CLIENTE", texto(d.IE));
        poe_texto(n, "ENDERECO_CLIENTE", texto(e.xLgr));
        poe_texto(n, "NUMERO_ENDERECO_CLIENTE", texto(e.nro));
        poe_texto(n, "COMPLEMENTO", texto(e.xCpl));
        poe_texto(n, "BAIRRO_CLIENTE", texto(e.xBairro));
        poe_texto(n, "CEP_CLIENTE", cep(e.CEP));
        poe(n, "CIDADE_CLIENTE", e.cMun);
        poe_texto(n, "NOME_CIDADE_CLIENTE", texto(e.xMun));
        poe_texto(n, "ESTADO_CLIENTE", texto(e.UF));
        // An IBGE city code has seven digits, the first two being the state, and integer division
        // keeps just those: 3550308 / 100000 = 35. A city code of 0 gives 0.
        poe(n, "CODIGO_ESTADO_CLIENTE", e.cMun / 100000);
        poe(n, "PAIS_CLIENTE", e.cPais);
        poe_texto(n, "NOME_PAIS_CLIENTE", texto(e.xPais));
        poe_texto(n, "FONE_01_CLIENTE", texto(e.fone));
    }

    void transportadora(const fiscal::TNFe& nfe) {
        const fiscal::TTransporta& t = nfe.transp.transporta;
        // A document may name no carrier, or name one without a number. In both cases the carrier
        // columns of the invoice are left untouched.
        if (t.CNPJouCPF.empty()) {
            return;
        }
        db::ClientDataSet& n = nota_.cdsnota_fiscal_venda;
        const QString cnpj_cpf = formata_cnpj_cpf(texto(t.CNPJouCPF));
        std::optional<Pessoa> p = busca_pessoa_por_cnpj(cnpj_cpf);
        if (!p) {
            nova_pessoa(texto(t.xNome), cnpj_cpf, texto(t.IE));
            poe_texto(cdspessoa_, "ENDERECO", texto(t.xEnder));
            // The carrier group of the document has only the city's name and state, so the code is
            // looked up from them, while the client's address brings its code directly.
            poe(cdspessoa_, "CIDADE", obtem_codigo_cidade(texto(t.xMun), texto(t.UF)));
            poe_texto(cdspessoa_, "NOME_CIDADE", texto(t.xMun));
            poe_texto(cdspessoa_, "ESTADO", texto(t.UF));
            poe(cdspessoa_, "TIPO_TRANSPORTADORA", "2");
            cdspessoa_.post();
            // Searched again so that the row just posted comes back as a complete Pessoa, marked
            // as new. The lines below need its name, address and city, unlike in cliente, which
            // needs only the code.
            p = busca_pessoa_por_cnpj(cnpj_cpf);
        }
        if (p->nova) {
            pessoas_novas_nota_["TRANSPORTADORA"] = p->cadastro;
        }
        poe(n, "TRANSPORTADORA", p->cadastro);
        // The carrier's columns are filled from the person record, so a carrier already registered
        // shows its registered name and address rather than those of the document.
        poe_texto(n, "NOME_TRANSPORTADORA", p->nome);
        poe_texto(n, "CNPJ_CPF_TRANSPORTADORA", p->cnpj_cpf);
        poe_texto(n, "IE_RG_TRANSPORTADORA", p->ie_rg);
        poe_texto(n, "ENDERECO_TRANSPORTADORA", p->endereco);
        poe(n, "CIDADE_TRANSPORTADORA", p->cidade);
        poe_texto(n, "NOME_CIDADE_TRANSPORTADORA", p->nome_cidade);
        poe_texto(n, "ESTADO_TRANSPORTADORA", p->estado);
    }

    QString descricao_natureza(const QString& cfop) {
        const auto achada = naturezas_.find(cfop);
        if (achada != naturezas_.end()) {
            return achada->second;
        }
        db::Statement st(
            dm->Firebird,
            R"sql(SELECT N.CADASTRO, N.DESCRICAO FROM CAD_NATUREZA_OPERACAO N WHERE N.EMPRESA = :EMPRESA AND N.CADASTRO = :CADASTRO)sql",
            dm->Firebird.openTransaction());
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = cfop;
        st.execute();
        // A nature not registered for the company is described as X. That answer is cached as
        // well, so a missing CFOP costs one query per run, not one per item.
        const QString d = st.next() ? st.fieldByName("DESCRICAO").asString() : QStringLiteral("X");
        return naturezas_[cfop] = d;
    }

    // The product of a line's code, else of its barcode; searched once per run and code.
    int produto(const fiscal::TProd& p) {
        // The key is the pair, because the same supplier code with a different barcode may lead to
        // a different product.
        const std::pair<QString, QString> chave{texto(p.cProd), texto(p.cEAN)};
        const auto achado = produtos_.find(chave);
        if (achado != produtos_.end()) {
            return achado->second;
        }
        // The barcode is tried only when the code finds nothing, so a match by code wins. Both
        // searches leave their rows in dm->cdsbusca_produto, a dataset shared by the application,
        // which is why the result is read right away.
        const bool achou = consultas::busca_produto_por_codigo(chave.first) ||
                           consultas::busca_produto_por_codigo_barra(chave.second);
        // The value kept when neither search finds a product. The line is still imported, with its
        // description and codes from the document, and the miss is cached like a hit.
        int cadastro = 999999999;
        if (achou && !dm->cdsbusca_produto.isEmpty()) {
            dm->cdsbusca_produto.first();
            cadastro = dm->cdsbusca_produto.fieldByName("CADASTRO").asInteger();
        }
        return produtos_[chave] = cadastro;
    }

    // Fills the row the caller has just appended and leaves the post to it. The series and number
    // are passed in and must be those of the header, as they tie the item to its invoice.
    void item(const fiscal::TNFe& nfe, const fiscal::TDetCollectionItem& det, int serie,
              int numero) {
        db::ClientDataSet& it = nota_.cdsit_nota_venda_produto;
        const fiscal::TProd& p = det.prod;
        const fiscal::TImposto& im = det.imposto;
        const fiscal::TICMS& icms = im.ICMS;
        // The MEI (CRT 4) is of the Simples Nacional as CRT 1 is.
        const bool simples =
            nfe.emit.CRT == fiscal::rtSimplesNacional || nfe.emit.CRT == fiscal::rtSimplesNacionalMEI;
        const QString cfop = formata_cfop(texto(p.CFOP));
        poe(it, "EMPRESA", empresa_atual);
        poe(it, "SERIE", serie);
        poe(it, "NUMERO", numero);
        // The document's own item number is used, not the loop index, so the order and numbering
        // of the authorised invoice are kept.
        poe(it, "SEQ", p.nItem);
        poe(it, "PRODUTO", produto(p));
        poe_texto(it, "CODIGO_BARRA", texto(p.cEAN));
        poe_texto(it, "REFERENCIA", texto(p.cProd));
        poe_texto(it, "DESCRICAO_PRODUTO", texto(p.xProd));
        poe_texto(it, "UNIDADE_PRODUTO", texto(p.uCom));
        poe_texto(it, "CEST", texto(p.CEST));
        poe_texto(it, "CLASSIFICACAO_FISCAL", texto(p.NCM));
        poe_texto(it, "NATUREZA_OPERACAO", cfop);
        poe_texto(it, "DESCRICAO_NATUREZA_OPERACAO", descricao_natureza(cfop));
        poe_texto(it, "COMPLEMENTO", texto(det.infAdProd));
        poe(it, "QUANTIDADE", casas(p.qCom, 4));
        // Unit prices keep six places where totals keep two; cutting them to cents would make
        // quantity times price drift from the line's total.
        poe(it, "VALOR", arredonda_valor(p.vUnCom, 6));
        // A line of no value has no discount share to speak of.
        poe(it, "PERCENTUAL_DESCONTO",
            p.vProd == Currency()
                ? 0.0
                : arredonda_valor(p.vDesc.ParaDouble() / p.vProd.ParaDouble() * 100, 2));
        // The discount in money comes from the file, while the percentage above is worked out from
        // it: 5.00 off 200.00 gives 2.5. A percentage rounded to two places may not give back the
        // exact amount, so this column is the accurate one.
        poe(it, "VALOR_DESCONTO_RATEADO", casas(p.vDesc, 2));
        poe(it, "TOTAL", casas(p.vProd, 2));
        // The issuer's regime decides which code the line has. Under the Simples Nacional the
        // situation is the CSOSN, in its own column, and the ICMS column gets a fixed 000.
        // Otherwise the ICMS column joins the origin digit and the two-digit CST: origin 1 with
        // CST 60 gives 160.
        if (simples) {
            poe(it, "TRIBUTO_ICMS", "000");
            poe_texto(it, "TRIBUTO_SIMPLES_NACIONAL",
                      texto(std::string(fiscal::CSOSNParaTexto(icms.CSOSN))));
            poe(it, "ALIQUOTA_DEBITO_ICMS", casas(icms.pCredSN, 4));
            poe(it, "VALOR_DEBITO_ICMS", casas(icms.vCredICMSSN, 2));
        } else {
            poe_texto(it, "TRIBUTO_ICMS",
                      texto(std::string(fiscal::OrigemMercadoriaParaTexto(icms.orig)) +
                            std::string(fiscal::CSTICMSParaTexto(icms.CST))));
        }
        // From here on both regimes are treated alike, each figure copied from the document and
        // rounded. Nothing is recalculated, so the item shows the taxes as authorised even where a
        // fresh calculation would differ.
        poe(it, "BASE_ICMS", casas(icms.vBC, 2));
        poe(it, "VALOR_ICMS", casas(icms.vICMS, 2));
        poe(it, "PERCENTUAL_REDUCAO_ICMS", casas(icms.pRedBC, 4));
        poe(it, "ALIQUOTA_ICMS", casas(icms.pICMS, 4));
        poe(it, "MVA_SUBST_TRIBUTARIA", casas(icms.pMVAST, 4));
        poe(it, "ALIQUOTA_SUBST_TRIBUTARIA", casas(icms.pICMSST, 4));
        poe(it, "REDUCAO_SUBST_TRIBUTARIA", casas(icms.pRedBCST, 2));
        poe(it, "BASE_SUBST_TRIBUTARIA", casas(icms.vBCST, 2));
        poe(it, "VALOR_SUBST_TRIBUTARIA", casas(icms.vICMSST, 2));
        poe_texto(it, "TRIBUTO_IPI", texto(std::string(fiscal::CSTIPIParaTexto(im.IPI.CST))));
        poe(it, "BASE_IPI", casas(im.IPI.vBC, 2));
        poe(it, "ALIQUOTA_IPI", casas(im.IPI.pIPI, 4));
        poe(it, "VALOR_IPI", casas(im.IPI.vIPI, 2));
        poe_texto(it, "TRIBUTO_PIS", texto(std::string(fiscal::CSTPISParaTexto(im.PIS.CST))));
        poe(it, "BASE_PIS", casas(im.PIS.vBC, 2));
        poe(it, "ALIQUOTA_PIS", casas(im.PIS.pPIS, 4));
        poe(it, "VALOR_PIS", casas(im.PIS.vPIS, 2));
        poe_texto(it, "TRIBUTO_COFINS",
                  texto(std::string(fiscal::CSTCOFINSParaTexto(im.COFINS.CST))));
        poe(it, "BASE_COFINS", casas(im.COFINS.vBC, 2));
        poe(it, "ALIQUOTA_COFINS", casas(im.COFINS.pCOFINS, 4));
        poe(it, "VALOR_COFINS", casas(im.COFINS.vCOFINS, 2));
        // The shares between origin and destination states in interstate sales to final consumers.
        // The item rates are stored per line, while the matching header columns come from the
        // document's totals and are not summed from these rows.
        const fiscal::TICMSUFDest& u = im.ICMSUFDest;
        poe(it, "BASE_ICMS_DESTINO", casas(u.vBCUFDest, 2));
        poe(it, "ALIQUOTA_FCP_DESTINO", casas(u.pFCPUFDest, 2));
        poe(it, "ALIQUOTA_ICMS_DESTINO", casas(u.pICMSUFDest, 2));
        poe(it, "ALIQUOTA_INTERESTADUAL", casas(u.pICMSInter, 2));
        poe(it, "PERCENTUAL_PARTILHA", casas(u.pICMSInterPart, 2));
        poe(it, "VALOR_FCP_DESTINO", casas(u.vFCPUFDest, 2));
        poe(it, "VALOR_ICMS_INTER_DESTINO", casas(u.vICMSUFDest, 2));
        poe(it, "VALOR_ICMS_INTER_ORIGEM", casas(u.vICMSUFRemet, 2));
    }

    // The declaration order matters: dsppessoa_ comes before cdspessoa_, so the dataset is
    // destroyed first and never outlives the provider it points to.
    NotaFiscalVenda nota_;
    db::Provider dsppessoa_;
    db::ClientDataSet cdspessoa_;
    // Stand-in code of each person appended for the file -> the code it was written under.
    std::map<int, int> chaves_pessoas_;
    // The invoice columns that name a person appended for the file, with its stand-in code.
    std::map<std::string, int> pessoas_novas_nota_;
    // What the run found so far: natures by CFOP, products by code and barcode.
    std::map<QString, QString> naturezas_;
    // Both caches live as long as the window but are emptied at the start of each run. Misses are
    // kept too, so a product registered in the middle of a run is picked up only by the next one.
    std::map<std::pair<QString, QString>, int> produtos_;
    int serie_nota_ = 0;
    int numero_nota_ = 0;

    QLineEdit* edcaminho_arquivo_ = nullptr;
    QToolButton* sbselecionar_pasta_ = nullptr;
    QListWidget* clbarquivos_ = nullptr;
    QCheckBox* cbselecionar_todos_ = nullptr;
    QPushButton* btnconfirmar_ = nullptr;
    QPushButton* btncancelar_ = nullptr;
};

}  // namespace importacao_xml_proprio

void registra_tela_mov_nota_fiscal_venda_importar_xml_proprio() {
    // Registers a factory under the name used to open the screen, so no window or dataset exists
    // until it is asked for. The caller owns the returned dialog through the unique_ptr, even
    // though pai is also its Qt parent.
    registerScreen(
        QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio"),
        QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio"),
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<
                importacao_xml_proprio::Tfrmmov_nota_fiscal_venda_importar_xml_proprio>(pai);
        });
}

}  // namespace zx::admin
