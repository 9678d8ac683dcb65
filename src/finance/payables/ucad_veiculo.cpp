/*
 * Runs the vehicle register: one vehicle row, four item lists, two pictures kept as files, and the
 * tabs that show them. Opening a vehicle rebinds the field handlers, loads the pictures and
 * recomputes the expense total. On a save, valida and antesGravar may stop it with Abort;
 * aplicaAlteracoes then writes the rows and, after that succeeds, the picture files. Lists are
 * addressed by the Lista constants throughout. Lookups answer through the globals codigo_retorno
 * and texto_retorno, which are reset before each lookup is opened.
 */
#include "finance/payables/ucad_veiculo.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "finance/payables/ucons_veiculo.h"
#include "forms/cadastro_itens.h"
#include "forms/campo_codigo.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/numero_editado.h"

#include <QBoxLayout>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

#include <cmath>
#include <functional>

namespace zx::pagar {

// Where the desktop's image viewer opens a stored picture; tests put their own opener here.
std::function<bool(const QString&)> abridor_foto_veiculo;

namespace {

using EstadoVeiculo = db::ClientDataSet::State;

// These values are positions, not free labels: they must match the order in which the constructor
// hands the lists to the base class, and they index kPerguntas, kSaida and descartar_. A new list
// needs an entry in each of those.
enum Lista : std::size_t { kAcessorios = 0, kCompra = 1, kVenda = 2, kDespesas = 3 };

const QString kSomenteCadastradas = QStringLiteral("Somente é possível %1 as Despesas que foram Cadastradas no Veículo");

QDate data_atual() {
    return relogio().date();
}

// True while a row is open for typing, whether new or existing. Callers use it to decide whether
// edit() is still needed or a cancel() is due.
bool editando_lista(const db::ClientDataSet& ds) {
    return ds.state() == EstadoVeiculo::Edit || ds.state() == EstadoVeiculo::Insert;
}

// Both task lists share this shape and differ in table, grid name and the heading of the
// description column.
forms::DeclaracaoItens lista_pendencias(const char* tabela, const char* grade, const QString& titulo) {
    forms::DeclaracaoItens i;
    i.tabela = tabela;
    i.ligacao = "VEICULO";
    i.colunas = ", DATA, DESCRICAO, OBSERVACAO, STATUS";
    i.nome_grade = QString::fromLatin1(grade);
    i.grade = {{"DATA", QStringLiteral("Data")},
               {"DESCRICAO", titulo},
               {"OBSERVACAO", QStringLiteral("Observação"), {}, true},
               {"STATUS", QStringLiteral("Status")}};
    return i;
}

// The accessory's name comes from its catalogue through an outer join, so a row whose code is no
// longer in the catalogue still shows, without a name.
forms::DeclaracaoItens lista_acessorios() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_VEICULO_ACESSORIO";
    i.ligacao = "VEICULO";
    i.sql = "SELECT I.EMPRESA, I.VEICULO, I.SEQ, I.ACESSORIO_VEICULO, A.DESCRICAO AS DESCRICAO_ACESSORIO_VEICULO "
            "FROM CAD_IT_VEICULO_ACESSORIO I LEFT OUTER JOIN CAD_ACESSORIO_VEICULO A ON A.CADASTRO = I.ACESSORIO_VEICULO "
            "WHERE I.EMPRESA = :EMPRESA AND I.VEICULO = :CODIGO ORDER BY I.SEQ";
    i.nome_grade = QStringLiteral("dbacessorio_veiculo");
    i.grade = {{"ACESSORIO_VEICULO", QStringLiteral("Acessório")},
               {"DESCRICAO_ACESSORIO_VEICULO", QStringLiteral("Descrição do Acessório do Veículo"), {}, true}};
    return i;
}

// DOCUMENTO and NUMERO say which expense or order a row was copied from; recusaCopia reads them to
// protect such rows. The supplier's name is joined in for display.
forms::DeclaracaoItens lista_despesas() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_VEICULO_DESPESA";
    i.ligacao = "VEICULO";
    i.sql = "SELECT I.EMPRESA, I.VEICULO, I.SEQ, I.EMISSAO, I.DESCRICAO, I.VALOR, I.DOCUMENTO, I.NUMERO, I.FORNECEDOR, "
            "P.NOME AS NOME_FORNECEDOR_PESSOA FROM CAD_IT_VEICULO_DESPESA I "
            "LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = I.FORNECEDOR "
            "WHERE I.EMPRESA = :EMPRESA AND I.VEICULO = :CODIGO ORDER BY I.SEQ";
    i.nome_grade = QStringLiteral("dbdespesa");
    i.grade = {{"EMISSAO", QStringLiteral("Emissão")},
               {"DESCRICAO", QStringLiteral("Descrição da Despesa")},
               {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
               {"DOCUMENTO", QStringLiteral("Doc"), {}, true},
               {"NUMERO", QStringLiteral("Número"), {}, true},
               {"NOME_FORNECEDOR_PESSOA", QStringLiteral("Razão Social / Nome do Fornecedor"), {}, true}};
    return i;
}

// A typed date: stored when valid; otherwise cleared, and said when it held a digit.
void grava_data_digitada(db::Field& f, const QString& t) {
    if (const auto d = ui::leData(t.trimmed())) {
        f.setValue(db::Value(*d));
        return;
    }
    f.clear();
    // A cell holding separators and blanks counts as emptied and is cleared in silence; a digit
    // means that a date was meant, so the clerk is told.
    if (t.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        mostra_mensagem(QStringLiteral("Data não informado ou inválido. Verifique...") + t);
    }
}

class Tfrmcad_veiculo : public forms::JanelaCadastroItens {
public:
    // The order of the steps matters. The lists exist before the tabs that show their grids, the
    // SQL is replaced before the name boxes bind to its extra columns, and placa_ is set late
    // because aposAbrir and aoLimpar take a null placa_ to mean that the window is still being
    // built.
    Tfrmcad_veiculo(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), lista_acessorios(), pai) {
        // Added in the order of the Lista constants: the accessories went to the base class as
        // list 0, and these become 1, 2 and 3.
        adicionaItens(lista_pendencias("CAD_IT_VEICULO_PENDENCIA_COMPRA", "dbpendencia_compra",
                                       QStringLiteral("Descrição da Pendência da Compra")));
        adicionaItens(lista_pendencias("CAD_IT_VEICULO_PENDENCIA_VENDA", "dbpendencia_venda",
                                       QStringLiteral("Descrição da Pendência da Venda")));
        adicionaItens(lista_despesas());

        // The vehicle comes with its model's brand and model names and its cost centre's name.
        provider().setSql(
            "SELECT V.*, CAST(MA.DESCRICAO || ' / ' || M.DESCRICAO AS VARCHAR(103)) AS DESCRICAO_MODELO_VEICULO, "
            "C.DESCRICAO AS DESCRICAO_CENTRO_CUSTO FROM CAD_VEICULO V "
            "LEFT OUTER JOIN CAD_MODELO_VEICULO M ON M.EMPRESA = V.EMPRESA AND M.CADASTRO = V.MODELO_VEICULO "
            "LEFT OUTER JOIN CAD_MARCA_VEICULO MA ON MA.EMPRESA = M.EMPRESA AND MA.CADASTRO = M.MARCA_VEICULO "
            "LEFT OUTER JOIN CAD_CENTRO_CUSTO C ON C.EMPRESA = V.EMPRESA AND C.CADASTRO = V.CENTRO_CUSTO "
            "WHERE V.EMPRESA = :EMPRESA AND V.CADASTRO = :CADASTRO");
        // Reopened so that the dataset takes on the columns of the new SQL;
        // DESCRICAO_MODELO_VEICULO and DESCRICAO_CENTRO_CUSTO exist through it and are bound next.
        dataSet().close();
        dataSet().open();

        montaCodigos();
        montaAbas();
        montaFotos();
        for (std::size_t l : {kAcessorios, kCompra, kVenda, kDespesas}) {
            ligaLista(l);
        }
        // From here on aposAbrir and aoLimpar do their full work.
        placa_ = static_cast<QLineEdit*>(controle(QStringLiteral("edtplaca")));
        ligaCampos();

        // The fifth position takes a letter or a digit, so both ABC-1234 and ABC-1D23 fit; the
        // former plate below takes digits alone after the hyphen. Letters are raised to capitals.
        // With nothing typed the edit's text is a lone "-", which other methods test for.
        placa_->setInputMask(QStringLiteral(">AAA-9N99;_"));
        static_cast<QLineEdit*>(controle(QStringLiteral("edtplaca_anterior")))->setInputMask(QStringLiteral(">AAA-9999;_"));


        forms::GuardaAlteracoes g;
        g.pergunta_inclusao = QStringLiteral(
            "O Sistema Detectou que o Veículo não foi Salvo.\r\rDesejas Realmente Desfazer a Inclusão ?");
        g.pergunta_alteracao = QStringLiteral(
            "O Sistema Detectou que os Dados do Veículo foram Alterados.\r\rDesejas Realmente Desfazer as Alterações ?");
        // The lists and pictures live outside the vehicle's own row, so the guard has to be told
        // about their unsaved changes separately.
        g.pendentes = [this] { return listasPendentes() || fotosAlteradas_; };
        // Discards the lists alone; the pictures in memory are replaced when a record is next
        // opened or cleared.
        g.descarta = [this] { descartaListas(); };
        g.consulta = [this] { consultaVeiculo(); };
        guardaAlteracoes(std::move(g));
    }

protected:
    // A new vehicle starts without pictures, so those of the vehicle shown before are not saved
    // under the new code.
    void novoRegistro() override {
        limpaFotos();
        fotografa();
    }

    // The base class opens the record and its lists first; the pictures and the total depend on
    // the code and the expense rows that are then current.
    void aposAbrir() override {
        forms::JanelaCadastroItens::aposAbrir();
        if (!placa_) {
            return;  // the window is still being built
        }
        ligaCampos();
        carregaFotos();
        atualizaTotal();
        fotografa();
    }

    // Returns the window to its empty state: handlers bound again, first tab in front, no
    // pictures, total recomputed.
    void aoLimpar() override {
        forms::JanelaCadastroItens::aoLimpar();
        if (!placa_) {
            return;
        }
        ligaCampos();
        if (abas_) {
            abas_->setCurrentIndex(0);
        }
        limpaFotos();
        atualizaTotal();
    }

    // The base checks come first. Then the first missing field gets the focus and Abort ends the
    // save, so the clerk meets one message at a time, the model before the cost centre.
    void valida() override {
        forms::JanelaCadastroItens::valida();
        const auto falta = [this](const char* campo, const QString& rotulo, const char* edit) {
            if (verifica_campo_nao_informado(dataSet().fieldByName(campo).asString(), rotulo)) {
                controle(QString::fromLatin1(edit))->setFocus();
                throw Abort();
            }
        };
        falta("MODELO_VEICULO", QStringLiteral("Modelo do Veículo"), "edtmodelo_veiculo");
        falta("CENTRO_CUSTO", QStringLiteral("Centro de Custo"), "edtcentro_custo");
    }

    // Plate and tax reduction are optional, so they are asked about, not demanded. Answering yes
    // puts the focus in the field and stops the save; answering no lets it go on.
    void antesGravar() override {
        const QString placa = dataSet().fieldByName("PLACA").asString().trimmed();
        // The limit of one character covers both an empty field and the lone hyphen left by the
        // input mask.
        if (placa.size() <= 1 &&
            mostra_confirmacao(QStringLiteral("Placa do Veículo não Informado. Desejas Informar a Placa do Veículo ?"))) {
            placa_->setFocus();
            throw Abort();
        }
        if (dataSet().fieldByName("REDUCAO_CALCULO_ICMS").asString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() <= 0 &&
            mostra_confirmacao(QStringLiteral("Redução de Cálculo de Icms do Veículo não Informado. Desejas Informar ao Veículo ") +
                               dataSet().fieldByName("DESCRICAO").asString() + QStringLiteral(" ?"))) {
            controle(QStringLiteral("edtreducao_calculo_icms"))->setFocus();
            throw Abort();
        }
        // Set after both questions, so a save stopped by either leaves the flag down.
        // aplicaAlteracoes reads it to tell a save from a deletion.
        gravando_ = true;
    }

    bool aplicaAlteracoes() override {
        // Read and lowered in one step, so a save that fails further on cannot make a later
        // deletion look like a save.
        const bool gravando = std::exchange(gravando_, false);
        // A deletion arrives here with a pending change in a dataset that is merely browsing, and
        // without antesGravar having raised the flag. This and the two values below are read
        // before the base class writes, while they still describe the record being handled.
        const bool excluindo = dataSet().state() == EstadoVeiculo::Browse && dataSet().changeCount() > 0 && !gravando;
        const int situacao = situacao_registro();
        const int mostrado = dataSet().fieldByName("CADASTRO").asInteger();
        // No other workstation may hold the row while it is written (a new one holds none).
        bloqueia();
        libera();
        if (!forms::JanelaCadastroItens::aplicaAlteracoes()) {
            return false;  // rolled back: the pictures stay as they were
        }
        // With situacao 1, a displayed code of 0 and codigo_registro_atual at 58, a save files the
        // pictures under 58. With another situacao and 12 displayed, they go under 12.
        const int codigo = situacao == 1 && codigo_registro_atual > 0 && gravando ? codigo_registro_atual : mostrado;
        if (gravando) {
            // Files take no part in the database transaction, so they are touched after the rows
            // have been written. A holder without a picture has its file removed by the same call.
            gravaFoto(foto_, arquivoFoto(QStringLiteral("veiculo"), codigo));
            gravaFoto(documento_, arquivoFoto(QStringLiteral("documento"), codigo));
            fotosAlteradas_ = false;
        } else if (excluindo && codigo_registro_atual > 0) {
            // The deleted row is gone from the dataset: its code is the one the deletion asked about.
            QFile::remove(arquivoFoto(QStringLiteral("veiculo"), codigo_registro_atual));
            QFile::remove(arquivoFoto(QStringLiteral("documento"), codigo_registro_atual));
        }
        return true;
    }

    // The vehicle is named by its plate and description in the delete question.
    QString itemExclusao() override {
        return dataSet().fieldByName("PLACA").asString() + QStringLiteral(" - ") +
               dataSet().fieldByName("DESCRICAO").asString();
    }

    // Every list goes with the vehicle, the cost copies of expenses and orders too.
    void excluiDependentes() override {
        // While this is up, the expense list's beforeDelete lets copied rows go; otherwise one
        // copy from an order would block deleting the whole vehicle. It is lowered on the failing
        // path too, or copies would stay deletable by hand.
        excluindoTudo_ = true;
        try {
            forms::JanelaCadastroItens::excluiDependentes();
        } catch (...) {
            excluindoTudo_ = false;
            throw;
        }
        excluindoTudo_ = false;
    }

private:
    void montaCodigos() {
        // The code edit already exists from the declaration; this adds its lookup button and a
        // read-only name box and ties the three together in a CampoCodigo. The names follow a
        // pattern: field DESCRICAO_CENTRO_CUSTO gives the box edtdescricao_centro_custo.
        const auto catalogo = [this](const char* nome, const char* campo, const char* campo_nome, const char* tabela,
                                     const char* cadastro, const char* consulta, const QString& rotulo_nome,
                                     std::function<void(const db::Value&, bool)> aplica) {
            auto* botao = new QToolButton(this);
            botao->setObjectName(QStringLiteral("sb") + QLatin1String(nome));
            botao->setToolTip(QStringLiteral("Consulta"));
            botao->setText(QStringLiteral("..."));
            formulario().layout()->addWidget(botao);
            auto* caixa = static_cast<QLineEdit*>(
                formulario().adiciona(ui::edit(("edt" + std::string(campo_nome)).c_str(), rotulo_nome, campo_nome, 407)));
            caixa->setObjectName(QStringLiteral("edt") + QString::fromLatin1(campo_nome).toLower());
            caixa->setReadOnly(true);
            // The name is derived from the code, so the box is skipped by the keyboard as well as
            // closed to typing.
            caixa->setFocusPolicy(Qt::NoFocus);
            forms::Catalogo c;
            c.tela_cadastro = QString::fromLatin1(cadastro);
            c.tela_consulta = QString::fromLatin1(consulta);
            c.tabela = tabela;
            c.por_empresa = true;
            c.pesquisa_descricao = true;
            c.aplica = std::move(aplica);
            return new forms::CampoCodigo(this, static_cast<QLineEdit*>(controle(QStringLiteral("edt") + QLatin1String(nome))),
                                          botao, dataSet(), campo, campo_nome, c, [this] { return emAlteracao(); });
        };
        // The model shows its brand before its own name.
        catalogo("modelo_veiculo", "MODELO_VEICULO", "DESCRICAO_MODELO_VEICULO", "CAD_MODELO_VEICULO",
                 "frmcad_modelo_veiculo", "frmcons_modelo_veiculo", QStringLiteral("Descrição do Modelo do Veículo"),
                 [this](const db::Value& codigo, bool) { preencheModelo(codigo.isNull() ? QString() : codigo.asString()); });
        // No function of its own is passed here, unlike for the model, whose displayed text has to
        // be put together from two tables.
        catalogo("centro_custo", "CENTRO_CUSTO", "DESCRICAO_CENTRO_CUSTO", "CAD_CENTRO_CUSTO", "frmcad_centro_custo",
                 "frmcons_centro_custo", QStringLiteral("Descrição do Centro de Custo"), {});
    }

    // Looks the typed model up in the current company and writes its code and its brand and model
    // text together. When nothing is found both are set to null, so a name from an earlier code
    // cannot stay beside an empty one.
    void preencheModelo(const QString& texto) {
        auto& ds = dataSet();
        db::Statement st(dm->Firebird,
                         "SELECT M.CADASTRO, CAST(MA.DESCRICAO || ' / ' || M.DESCRICAO AS VARCHAR(103)) FROM CAD_MODELO_VEICULO M "
                         "LEFT OUTER JOIN CAD_MARCA_VEICULO MA ON MA.EMPRESA = M.EMPRESA AND MA.CADASTRO = M.MARCA_VEICULO "
                         "WHERE M.EMPRESA = :EMPRESA AND M.CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        // The leading zero lets empty text convert: "" becomes 0 and "12" becomes 12. Text with
        // letters fails to convert and also gives 0.
        st.param("CADASTRO") = (QStringLiteral("0") + texto.trimmed()).toInt();
        st.execute();
        // Empty text counts as not found whatever the query returns.
        const bool achou = !texto.trimmed().isEmpty() && st.next();
        ds.fieldByName("MODELO_VEICULO").setValue(achou ? st.field(0) : db::Value());
        ds.fieldByName("DESCRICAO_MODELO_VEICULO").setValue(achou ? st.field(1) : db::Value());
    }

    // The order of the pages is used by number elsewhere: 0 general, 1 accessories, 2 pending
    // tasks, 3 expenses, 4 observations. eventFilter and enterLista switch to them by these
    // numbers, so a page inserted in between shifts their targets.
    void montaAbas() {
        abas_ = new QTabWidget(this);
        abas_->setObjectName(QStringLiteral("pgveiculo"));
        const auto pagina = [this](const QString& titulo, const char* nome) {
            auto* w = new QWidget(abas_);
            w->setObjectName(QLatin1String(nome));
            new QVBoxLayout(w);
            abas_->addTab(w, titulo);
            return static_cast<QVBoxLayout*>(w->layout());
        };
        auto* geral = pagina(QStringLiteral(" Informações Gerais "), "tsinformacoes_gerais");
        pagina(QStringLiteral(" Acessórios  "), "tsacessorios")->addWidget(tabela(kAcessorios));
        auto* pend = pagina(QStringLiteral(" Pendências "), "tspendencias");
        pend->addWidget(new QLabel(QStringLiteral("Pendências da Compra")));
        pend->addWidget(tabela(kCompra));
        pend->addWidget(new QLabel(QStringLiteral("Pendências da Venda")));
        pend->addWidget(tabela(kVenda));
        auto* desp = pagina(QStringLiteral(" Despesas "), "tsdespesas");
        desp->addWidget(tabela(kDespesas));
        total_ = new QLabel(this);
        total_->setObjectName(QStringLiteral("lbtotal_despesa"));
        desp->addWidget(total_);
        auto* obs = pagina(QStringLiteral(" Observações"), "tsobservacoes");
        // Adding the memo to this page's layout takes it out of the form where the declaration
        // placed it; it keeps its object name, so controle still finds it.
        obs->addWidget(controle(QStringLiteral("meobservacao")));
        geralLayout_ = geral;
        // Inserted before the window layout's last item, which therefore stays at the bottom.
        if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
            l->insertWidget(l->count() - 1, abas_);
        }
    }

    void montaFotos() {
        auto* linha = new QHBoxLayout;
        // Builds one picture holder with its frame, a button that chooses a picture and one that
        // views it, and returns the frame for later repainting.
        const auto holder = [this, linha](const char* nome, const QString& dica_escolhe, const char* escolhe,
                                          const QString& dica_ver, const char* ver, QImage& imagem) {
            auto* rotulo = new QLabel(this);
            rotulo->setObjectName(QLatin1String(nome));
            rotulo->setFixedSize(160, 120);
            rotulo->setFrameShape(QFrame::Box);
            auto* b1 = new QToolButton(this);
            b1->setObjectName(QLatin1String(escolhe));
            b1->setToolTip(dica_escolhe);
            b1->setText(QStringLiteral("..."));
            auto* b2 = new QToolButton(this);
            b2->setObjectName(QLatin1String(ver));
            b2->setToolTip(dica_ver);
            b2->setText(QStringLiteral("Ver"));
            // The image is captured by reference and used on later clicks, so it must be a member
            // that lives as long as the window, as foto_ and documento_ do; a local variable would
            // be gone by then.
            connect(b1, &QToolButton::clicked, this, [this, &imagem, rotulo] {
                executa([this, &imagem, rotulo] { escolheFoto(imagem, rotulo); });
            });
            // The holder's object name decides which stored file the view button opens, so
            // renaming imgfoto_veiculo would send its button to the document.
            const bool veiculo = QLatin1String(nome) == QLatin1String("imgfoto_veiculo");
            connect(b2, &QToolButton::clicked, this, [this, veiculo] {
                executa([this, veiculo] { visualizaFoto(veiculo ? QStringLiteral("veiculo") : QStringLiteral("documento")); });
            });
            linha->addWidget(rotulo);
            linha->addWidget(b1);
            linha->addWidget(b2);
            return rotulo;
        };
        rotuloFoto_ = holder("imgfoto_veiculo", QStringLiteral("Selecione o Foto do Veículo"), "sbfoto_veiculo",
                             QStringLiteral("Visualizar o Foto do Veículo"), "cbabrir_veiculo", foto_);
        rotuloDocumento_ = holder("imgdocumento", QStringLiteral("Selecione o Documento do Veículo"), "sbdocumento",
                                  QStringLiteral("Visualizar o Documento do Veículo"), "SpeedButton1", documento_);
        linha->addStretch();
        geralLayout_->addLayout(linha);
    }

    static QString pastaFotos() { return QDir(diretorio_servidor).filePath(QStringLiteral("picture")); }
    // Type and code make the name: "veiculo" with code 12 gives veiculo12.jpg in the picture
    // folder. Saving, loading, viewing and deleting all build the name here.
    static QString arquivoFoto(const QString& tipo, int codigo) {
        return QDir(pastaFotos()).filePath(tipo + QString::number(codigo) + QStringLiteral(".jpg"));
    }

    // Takes the chosen picture into memory and shows it; the stored file changes when the vehicle
    // is saved. Outside an edit the button does nothing.
    void escolheFoto(QImage& imagem, QLabel* rotulo) {
        if (!emAlteracao()) {
            return;
        }
        const QString escolhido = ui::messageDriver().chooseFile(QStringLiteral("JPEG Image File (*.jpg)|*.jpg"));
        if (escolhido.isEmpty()) {
            return;
        }
        focaDescricao();
        QDir().mkpath(pastaFotos());
        // A file that cannot be read as an image gives a null QImage, and the picture already held
        // stays in place.
        QImage lida(escolhido);
        if (lida.isNull()) {
            return;
        }
        imagem = lida;
        mostraFoto(imagem, rotulo);
        // The vehicle's row knows nothing of the picture, so this flag is what makes the
        // unsaved-changes guard ask.
        fotosAlteradas_ = true;
    }

    // Opens the stored file under the displayed code, not the image in memory, so a picture chosen
    // but not yet saved is not what opens. Without a file nothing happens.
    void visualizaFoto(const QString& tipo) {
        const QString arquivo = arquivoFoto(tipo, dataSet().fieldByName("CADASTRO").asInteger());
        if (!QFile::exists(arquivo)) {
            return;
        }
        if (abridor_foto_veiculo) {
            abridor_foto_veiculo(arquivo);
        } else {
            QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        }
    }

    static void mostraFoto(const QImage& imagem, QLabel* rotulo) {
        if (!rotulo) {
            return;  // the window is still being built
        }
        if (imagem.isNull()) {
            rotulo->clear();
        } else {
            // Scaled to fit the 160 by 120 frame without distortion: an 800 by 400 picture is
            // drawn at 160 by 80.
            rotulo->setPixmap(QPixmap::fromImage(imagem.scaled(rotulo->size(), Qt::KeepAspectRatio)));
        }
    }

    // Empties the two holders in memory and on screen; the stored files stay as they are.
    void limpaFotos() {
        foto_ = QImage();
        documento_ = QImage();
        mostraFoto(foto_, rotuloFoto_);
        mostraFoto(documento_, rotuloDocumento_);
        fotosAlteradas_ = false;
    }

    // Reads both pictures by the code of the record now open; a missing file leaves its holder
    // empty.
    void carregaFotos() {
        const int codigo = dataSet().fieldByName("CADASTRO").asInteger();
        foto_ = QFile::exists(arquivoFoto(QStringLiteral("veiculo"), codigo)) ? QImage(arquivoFoto(QStringLiteral("veiculo"), codigo))
                                                                              : QImage();
        documento_ = QFile::exists(arquivoFoto(QStringLiteral("documento"), codigo))
                         ? QImage(arquivoFoto(QStringLiteral("documento"), codigo))
                         : QImage();
        mostraFoto(foto_, rotuloFoto_);
        mostraFoto(documento_, rotuloDocumento_);
        // Memory and disk agree again, so there is nothing for the guard to ask about.
        fotosAlteradas_ = false;
    }

    // A holder with no picture leaves no file behind under the vehicle's code.
    static void gravaFoto(const QImage& imagem, const QString& arquivo) {
        // A picture that cannot be written is treated like an empty holder: whatever lies under
        // that name is removed, so no partly written file is left.
        if (imagem.isNull() || !(QDir().mkpath(pastaFotos()) && imagem.save(arquivo, "JPG"))) {
            QFile::remove(arquivo);
        }
    }

    // The lookup opens on the plate shown.
    void consultaVeiculo() {
        // A lone hyphen is the mask with nothing typed; passed on as it is, the lookup would
        // receive it as a search text.
        texto_retorno = placa_->text() == QLatin1String("-") ? QString() : placa_->text().trimmed();
        // Reset so that a code left by an earlier lookup is not taken for a choice made in this
        // one.
        codigo_retorno = 0;
        // Copied before the lookup opens, so the decision below rests on how this window was
        // entered even if the flag changes meanwhile.
        const bool menu = mostra_botao_novo_consulta;
        abreTela(QStringLiteral("frmcons_veiculo"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno > 0) {
            mostraVeiculo(codigo_retorno);
            return;
        }
        // With nothing chosen there are three outcomes: entered with the flag up and no new record
        // asked for, the window closes; flag up and a new record asked for, it is cleared for
        // typing; flag down, it stays as it was. The zero timer delays the closing until control
        // is back in the event loop.
        if (menu && !novo_registro_consulta) {
            // Leaving the lookup without a choice closes a window opened on it.
            QTimer::singleShot(0, this, &QDialog::reject);
        } else if (menu) {
            btnlimparClick();
        }
    }

    // Switches the window to another vehicle by putting its code in the code edit and running that
    // edit's exit handler, the same path as a typed code. Pending changes in the lists and in the
    // vehicle's row are thrown away first without asking, so callers must have settled that
    // beforehand.
    void mostraVeiculo(int codigo) {
        codigo_registro_atual = codigo;
        descartaListas();
        auto& ds = dataSet();
        // The row being typed is cancelled first; cancelUpdates then drops changes that were
        // already posted to the dataset.
        ds.cancel();
        if (ds.changeCount() > 0) {
            ds.cancelUpdates();
        }
        edtcadastro()->setText(QString::number(codigo));
        edtcadastroExit();
    }

    // An active vehicle of the company with the plate typed, other than the one shown, is
    // shown in its place (unless the one shown is marked inactive).
    void placaDigitada(db::Field& f, const QString& texto) {
        const QString placa = texto.trimmed().toUpper();
        // The empty mask leaves a single hyphen, which is stored as null instead of as a plate.
        if (placa.size() < 2) {
            f.clear();
            return;
        }
        // Stored before the search, so the typed plate stays when no other vehicle has it.
        f.setAsString(placa);
        db::Statement st(dm->Firebird,
                         "SELECT CADASTRO FROM CAD_VEICULO WHERE EMPRESA = :EMPRESA AND PLACA = :PLACA AND INATIVO = '1'");
        st.param("EMPRESA") = empresa_atual;
        st.param("PLACA") = placa;
        st.execute();
        const int mostrado = dataSet().fieldByName("CADASTRO").asInteger();
        if (st.next() && st.field(0).asInteger() != mostrado && dataSet().fieldByName("INATIVO").asString() != QLatin1String("2")) {
            const int outro = st.field(0).asInteger();
            st.close();
            // Out of the field's handler: the row it writes into is about to go.
            QMetaObject::invokeMethod(this, [this, outro] { executa([this, outro] { mostraVeiculo(outro); }); },
                                      Qt::QueuedConnection);
        }
    }

    // Handlers are assigned, not chained, so running this again after each opening or clearing
    // replaces them with the same ones and piles nothing up.
    void ligaCampos() {
        dataSet().fieldByName("PLACA").onSetText = [this](db::Field& f, const QString& t) { placaDigitada(f, t); };
        auto& ac = itens(kAcessorios);
        // The typed code is not stored directly: preencheAcessorio looks it up and writes the code
        // and the name together.
        ac.fieldByName("ACESSORIO_VEICULO").onSetText = [this](db::Field&, const QString& t) {
            preencheAcessorio((QStringLiteral("0") + t.trimmed()).toInt());
        };
        for (std::size_t l : {kCompra, kVenda}) {
            auto& ds = itens(l);
            ds.fieldByName("DATA").onSetText = grava_data_digitada;
            ds.fieldByName("DESCRICAO").onSetText = [](db::Field& f, const QString& t) { f.setAsString(t.toUpper()); };
            ds.fieldByName("STATUS").onSetText = [](db::Field& f, const QString& t) {
                // "c" and "concluida" become Concluida; everything else, empty text included,
                // becomes Pendente, so typing cannot bring in a third status.
                const QString s = t.trimmed().toUpper();
                f.setAsString(s == QLatin1String("C") || s == QLatin1String("CONCLUIDA") ? QStringLiteral("Concluida")
                                                                                       : QStringLiteral("Pendente"));
            };
        }
        auto& de = itens(kDespesas);
        de.fieldByName("EMISSAO").onSetText = grava_data_digitada;
        de.fieldByName("DESCRICAO").onSetText = [](db::Field& f, const QString& t) { f.setAsString(t.toUpper()); };
        // Left as it was, the stored cost stays; typed, it is taken in cents.
        de.fieldByName("VALOR").onSetText = [](db::Field& f, const QString& t) {
            const ui::NumeroEditado n = ui::numeroDaCelula(f, t, 2);
            if (!n.alterado) {
                return;
            }
            if (!n.lido) {
                mostra_mensagem(QStringLiteral("'%1' não é um Valor Válido.").arg(t.trimmed()));
                return;  // the cost keeps its value
            }
            f.setValue(db::Value(*n.valor));
        };
    }

    // A code missing from the catalogue empties both fields. antesPostar checks the code again
    // when the row is posted and marks such a row to be dropped.
    void preencheAcessorio(int codigo) {
        auto& ds = itens(kAcessorios);
        db::Statement st(dm->Firebird, "SELECT CADASTRO, DESCRICAO FROM CAD_ACESSORIO_VEICULO WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        const bool achou = st.next();
        ds.fieldByName("ACESSORIO_VEICULO").setValue(achou ? st.field(0) : db::Value());
        ds.fieldByName("DESCRICAO_ACESSORIO_VEICULO").setValue(achou ? st.field(1) : db::Value());
    }

    // A copy of an expense or an order belongs to that document: said, and nothing changes.
    static bool recusaCopia(db::ClientDataSet& ds, const QString& acao) {
        const int numero = ds.fieldByName("NUMERO").asInteger();
        // A number above zero marks a row copied from another document; rows typed in this window
        // pass.
        if (numero <= 0) {
            return false;
        }
        const QString doc = ds.fieldByName("DOCUMENTO").asString().trimmed();
        // The action fills the %1 of the shared sentence, so callers pass the verb itself,
        // "alterar" or "excluir".
        const QString frase = kSomenteCadastradas.arg(acao);
        if (doc == QLatin1String("DS")) {
            mostra_mensagem(QStringLiteral("A Referida Despesa foi Gerada a partir do Lançamento da Despesa Nº ") +
                            QString::number(numero) + QLatin1Char('\r') + frase);
        } else if (doc == QLatin1String("OC")) {
            mostra_mensagem(QStringLiteral("A Referida Despesa foi Gerada a partir do Lançamento da Ordem de Compra Nº ") +
                            QString::number(numero) + QLatin1Char('\r') + frase);
        } else {
            mostra_mensagem(frase);
        }
        return true;
    }

    // Hangs the rules of one list on its dataset and grid: defaults for new rows, checks before
    // posting, removal of empty rows, questions before deleting and the special keys. The
    // constructor runs it once per list, and it chains earlier handlers, so a second run would
    // wrap them again.
    void ligaLista(std::size_t l) {
        auto& ds = itens(l);
        auto& g = grade(l);
        // The handler already in place is kept and run first, so the defaults below add to its
        // work instead of replacing it.
        const auto novo = ds.onNewRecord;
        ds.onNewRecord = [novo, l](db::ClientDataSet& d) {
            if (novo) {
                novo(d);
            }
            if (l == kCompra || l == kVenda) {
                d.fieldByName("DATA").setValue(db::Value(data_atual()));
                d.fieldByName("STATUS").setAsString(QStringLiteral("Pendente"));
            } else if (l == kDespesas) {
                d.fieldByName("EMISSAO").setValue(db::Value(data_atual()));
            }
        };
        // Rows left empty are posted as placeholders and dropped right after.
        ds.beforePost = [this, l](db::ClientDataSet& d) { antesPostar(l, d); };
        ds.afterPost = [this, l](db::ClientDataSet& d) {
            if (descartar_[l]) {
                // Lowered before deleting, so the next row posted in this list is judged afresh.
                descartar_[l] = false;
                d.deleteRecord();
            }
            // Comes after the removal, so a dropped placeholder is no longer among the rows added
            // up.
            if (l == kDespesas) {
                atualizaTotal();
            }
        };
        if (l == kDespesas) {
            const auto edita = ds.beforeEdit;
            ds.beforeEdit = [edita](db::ClientDataSet& d) {
                if (edita) {
                    edita(d);
                }
                // Abort in beforeEdit keeps the row from entering edit at all, so a copied expense
                // cannot be typed into.
                if (recusaCopia(d, QStringLiteral("alterar"))) {
                    throw Abort();
                }
            };
            ds.beforeDelete = [this](db::ClientDataSet& d) {
                if (!excluindoTudo_ && recusaCopia(d, QStringLiteral("excluir"))) {
                    throw Abort();
                }
            };
            ds.afterDelete = [this](db::ClientDataSet&) { atualizaTotal(); };
        }
        // Indexed by Lista; the two null entries are the lists whose question is built from the
        // row's own description instead.
        static const char* const kPerguntas[] = {nullptr, "Desejas Realmente Excluir a Pendência de Compra do Veículo ",
                                                 "Desejas Realmente Excluir a Pendência da Venda do Veículo ", nullptr};
        g.confirmaExclusao = [this, l] {
            auto& d = itens(l);
            // A new row still being typed is skipped here, since the refusal concerns rows already
            // in the list. The refusal comes before the question, so the clerk is not asked to
            // confirm something that will be turned down.
            if (l == kDespesas && d.state() != EstadoVeiculo::Insert && recusaCopia(d, QStringLiteral("excluir"))) {
                throw Abort();
            }
            QString pergunta;
            if (l == kAcessorios) {
                pergunta = QStringLiteral("Desejas Realmente Excluir ") + d.fieldByName("DESCRICAO_ACESSORIO_VEICULO").asString() +
                           QStringLiteral(" do Veículo ?");
            } else if (l == kDespesas) {
                pergunta = QStringLiteral("Desejas Realmente Excluir ") + d.fieldByName("DESCRICAO").asString() +
                           QStringLiteral(" do Veículo ?");
            } else {
                pergunta = QString::fromUtf8(kPerguntas[l]) + dataSet().fieldByName("PLACA").asString() +
                           QStringLiteral(" - ") + dataSet().fieldByName("DESCRICAO").asString() + QStringLiteral(" ?");
            }
            return mostra_confirmacao(pergunta);
        };
        // The result tells whether the key was dealt with here: Enter depends on enterLista, F4
        // opens the accessory lookup and F3 its register, both for the accessory list alone.
        g.tecla = [this, l](int tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                return enterLista(l);
            }
            if (l == kAcessorios && tecla == Qt::Key_F4) {
                consultaAcessorio();
                return true;
            }
            if (l == kAcessorios && tecla == Qt::Key_F3) {
                abreTela(QStringLiteral("frmcad_acessorio_veiculo"), this);
                return true;
            }
            return false;
        };
    }

    // Decides what becomes of a row about to be posted. It passes, it is filled with placeholder
    // values and flagged in descartar_ so that afterPost deletes it, or a message is shown and
    // Abort keeps it open for correction.
    void antesPostar(std::size_t l, db::ClientDataSet& d) {
        if (l == kAcessorios) {
            db::Statement st(dm->Firebird, "SELECT 1 FROM CAD_ACESSORIO_VEICULO WHERE CADASTRO = :CADASTRO");
            st.param("CADASTRO") = d.fieldByName("ACESSORIO_VEICULO").asInteger();
            st.execute();
            // An unknown accessory brings no message: the row gets code 0 and is dropped after
            // posting.
            if (!st.next()) {
                d.fieldByName("ACESSORIO_VEICULO").setValue(db::Value(0));
                descartar_[l] = true;
            }
            return;
        }
        if (l == kDespesas) {
            // A second barrier behind beforeEdit for copied expenses: the edit is cancelled before
            // Abort, so the row goes back to its stored values.
            if (d.state() == EstadoVeiculo::Edit && recusaCopia(d, QStringLiteral("alterar"))) {
                d.cancel();
                throw Abort();
            }
            // Emptiness is judged before the checks below, so leaving an unused row brings no
            // complaint about a missing description or cost.
            if (d.fieldByName("EMISSAO").isNull() || intocada(l)) {
                d.fieldByName("EMISSAO").setValue(db::Value(data_atual()));
                d.fieldByName("DESCRICAO").setAsString(QStringLiteral("."));
                d.fieldByName("VALOR").setValue(db::Value(0.0));
                descartar_[l] = true;
                return;
            }
            if (d.fieldByName("DESCRICAO").asString().trimmed().isEmpty()) {
                mostra_mensagem(QStringLiteral("Descrição da Despesa não Informado. Verifique..."));
                throw Abort();
            }
            // Zero and negative costs are both refused; the 0.0 of a placeholder does not get here
            // because that branch has already returned.
            if (d.fieldByName("VALOR").asFloat() <= 0) {
                mostra_mensagem(QStringLiteral("Valor da Despesa não Informado ou Inválido. Verifique..."));
                throw Abort();
            }
            return;
        }
        const QString tipo = l == kCompra ? QStringLiteral("de Compra") : QStringLiteral("de Venda");
        // Same course as for the expenses, with DATA as the deciding field and a status in place
        // of the cost.
        if (d.fieldByName("DATA").isNull() || intocada(l)) {
            d.fieldByName("DATA").setValue(db::Value(data_atual()));
            d.fieldByName("DESCRICAO").setAsString(QStringLiteral("."));
            d.fieldByName("STATUS").setAsString(QStringLiteral("Nenhum"));
            descartar_[l] = true;
            return;
        }
        if (d.fieldByName("DESCRICAO").asString().trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("Descrição da Pendência %1 não Informado. Verifique...").arg(tipo));
            throw Abort();
        }
        if (d.fieldByName("STATUS").asString().trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("Status da Pendência %1 não Informado. Verifique...").arg(tipo));
            throw Abort();
        }
    }

    // A new row left as it started (only its date) counts as empty, as one without a date; one
    // typed into has its checks.
    bool intocada(std::size_t l) {
        // linhaIntocada is a callable that may be unset, so it is tested before being called;
        // without it no row counts as untouched.
        return itens(l).state() == EstadoVeiculo::Insert && grade(l).linhaIntocada && grade(l).linhaIntocada();
    }

    // Enter on an empty leaving column of the last row hands over to the next list (the last
    // to the observation); in the task lists' observation it opens the observation dialog.
    bool enterLista(std::size_t l) {
        auto& d = itens(l);
        auto* t = tabela(l);
        const int coluna = t->currentIndex().column();
        const auto& colunas = grade(l).modelo().colunas();
        // Without a current cell the column is -1 and the name stays empty, so no branch below
        // matches and Enter keeps its usual course.
        const std::string campo = coluna >= 0 && coluna < static_cast<int>(colunas.size()) ? colunas[static_cast<std::size_t>(coluna)].campo : "";
        if ((l == kCompra || l == kVenda) && campo == "OBSERVACAO") {
            editaObservacao(d);
            return false;
        }
        // The column of each list, by Lista position, in which an empty cell means that the clerk
        // is done with that list.
        static const char* const kSaida[] = {"ACESSORIO_VEICULO", "DESCRICAO", "DESCRICAO", "DESCRICAO"};
        if (campo != kSaida[l]) {
            return false;
        }
        // The cell's typed text is not in the row yet.
        QString texto = d.fieldByName(kSaida[l]).asString();
        // While the cell editor is open its text is what the clerk sees, so it takes precedence
        // over the value in the row.
        if (auto* editor = t->findChild<QLineEdit*>(); editor && editor->isVisible()) {
            texto = editor->text();
        }
        // Row 3 of 3 counts as the last, and so does any row still being inserted.
        const bool ultima = d.recNo() >= d.recordCount() || d.state() == EstadoVeiculo::Insert;
        // In the accessory list a typed 0 means empty as well.
        if (!ultima || !(texto.trimmed().isEmpty() || (l == kAcessorios && texto.trimmed() == QLatin1String("0")))) {
            return false;
        }
        // The empty row is cancelled before the focus leaves, so it does not go through posting.
        if (editando_lista(d)) {
            d.cancel();
        }
        // The path runs from the accessories to the purchase tasks, the sale tasks, the expenses
        // and the observation. Purchase and sale share a page, so that step moves the focus
        // without changing the tab.
        if (l == kAcessorios) {
            abas_->setCurrentIndex(2);
            tabela(kCompra)->setFocus();
        } else if (l == kCompra) {
            tabela(kVenda)->setFocus();
        } else if (l == kVenda) {
            abas_->setCurrentIndex(3);
            tabela(kDespesas)->setFocus();
        } else {
            abas_->setCurrentIndex(4);
            controle(QStringLiteral("meobservacao"))->setFocus();
        }
        return true;
    }

    void editaObservacao(db::ClientDataSet& d) {
        // The dialog gets its text and gives it back through this global, so it must be filled
        // before the dialog is created and read after it closes.
        observacao_documento = d.fieldByName("OBSERVACAO").asString().trimmed();
        auto dialogo = criaTela(QStringLiteral("frmobservacao"), this);
        if (!dialogo) {
            return;
        }
        // Outside an edit the dialog still opens, for reading, and its text is not written back.
        const bool leitura = !emAlteracao();
        if (auto* memo = dialogo->findChild<QPlainTextEdit*>(QStringLiteral("meobservacao"))) {
            memo->setReadOnly(leitura);
        }
        dialogo->exec();
        titulo_tela_atual = windowTitle();
        if (leitura) {
            return;
        }
        // The row enters edit after the dialog has closed; one already being typed or inserted
        // keeps its state.
        if (!editando_lista(d)) {
            d.edit();
        }
        d.fieldByName("OBSERVACAO").setAsString(observacao_documento.trimmed());
    }

    // Opens the accessory lookup on the name in the current row and writes the choice into that
    // row. Without a choice the list is left untouched.
    void consultaAcessorio() {
        if (!emAlteracao()) {
            return;
        }
        auto& d = itens(kAcessorios);
        texto_retorno = d.fieldByName("DESCRICAO_ACESSORIO_VEICULO").asString();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_acessorio_veiculo"), this);
        if (codigo_retorno <= 0) {
            return;
        }
        if (!editando_lista(d)) {
            // An empty list has no row to edit, so one is appended for the chosen accessory.
            if (d.isEmpty()) {
                d.append();
            } else {
                d.edit();
            }
        }
        preencheAcessorio(codigo_retorno);
        // The row was changed by code and not through a grid cell, so the data source is told in
        // order that the views bound to it follow.
        ui::FonteDados::avisaMudanca(d);
    }

    // Enter on "Frota" hands over to the accessories; elsewhere it is the family's.
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && alvo->objectName() == QLatin1String("edtfrota_veiculo") && alvo == focusWidget()) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                executa([this, alvo] {
                    if (auto* l = ui::ligacaoDe(static_cast<QWidget*>(alvo))) {
                        // The key stops here and the base class does not see it, so the text typed
                        // in the field is written to the row before the focus moves on.
                        l->grava();
                    }
                    abas_->setCurrentIndex(1);
                    tabela(kAcessorios)->setFocus();
                });
                return true;
            }
        }
        return forms::JanelaCadastroItens::eventFilter(alvo, e);
    }

    // Adds up VALOR over the rows in the list, saved or not: 100.00 and 50.50 show as 150.50. A
    // closed list shows zero.
    void atualizaTotal() {
        auto& d = itens(kDespesas);
        double total = 0;
        if (d.active()) {
            const int atual = d.recNo();
            // A second cursor walks the rows: the grid's row stays where it is.
            db::ClientDataSet c;
            c.cloneCursor(d);
            for (c.first(); !c.eof(); c.next()) {
                total += c.fieldByName("VALOR").asFloat();
            }
            Q_UNUSED(atual);
        }
        // The handlers can run before montaAbas has created the label.
        if (!total_) {
            return;
        }
        total_->setText(QStringLiteral("T.O.T.A.L. ==> ") + ui::formataNumero(total, QStringLiteral(",0.00")));
    }

    // Counts posted but unsaved changes and a row open in edit. A row that is merely being
    // inserted does not count by itself, so opening an empty new row does not bring up the
    // question.
    bool listasPendentes() {
        for (std::size_t l : {kAcessorios, kCompra, kVenda, kDespesas}) {
            auto& ds = itens(l);
            if (ds.changeCount() > 0 || ds.state() == EstadoVeiculo::Edit) {
                return true;
            }
        }
        return false;
    }

    // The row being typed is cancelled first, then the posted changes are undone; closed lists are
    // skipped.
    void descartaListas() {
        for (std::size_t l : {kAcessorios, kCompra, kVenda, kDespesas}) {
            auto& ds = itens(l);
            if (ds.active()) {
                ds.cancel();
                if (ds.changeCount() > 0) {
                    ds.cancelUpdates();
                }
            }
        }
    }

    // Null until the constructor is nearly done, and tested for that reason by aposAbrir and
    // aoLimpar.
    QLineEdit* placa_ = nullptr;
    QTabWidget* abas_ = nullptr;
    QVBoxLayout* geralLayout_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* rotuloFoto_ = nullptr;
    QLabel* rotuloDocumento_ = nullptr;
    // The full-size images, as read or chosen; the labels show reduced copies, and saving writes
    // these.
    QImage foto_, documento_;
    // Raised when a picture is chosen, lowered when the holders are cleared, loaded or saved.
    bool fotosAlteradas_ = false;
    bool gravando_ = false;
    bool excluindoTudo_ = false;
    // One flag per list, raised by antesPostar and consumed by afterPost of the same list.
    bool descartar_[4] = {false, false, false, false};
};

// Describes the vehicle window for the shared register form: its table, its fields and its texts.
// The class above finds controls by the names given here, such as edtplaca and meobservacao, so
// renaming one means changing its lookups too.
forms::DeclaracaoCadastro declaracao_veiculo() {
    forms::DeclaracaoCadastro d;
    d.tela = QStringLiteral("frmcad_veiculo");
    d.titulo = QStringLiteral("Cadastro dos Veículos");
    d.tela_consulta = QStringLiteral("frmcons_veiculo");
    d.tabela = "CAD_VEICULO";
    d.por_empresa = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do Veículo"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    const ui::FormatoCampo valor{QStringLiteral("0.00"), QStringLiteral("0.00"), {}};
    d.extras = {ui::edit("edtplaca", QStringLiteral("Placa"), "PLACA", 80),
                ui::edit("edtmodelo_veiculo", QStringLiteral("Modelo"), "MODELO_VEICULO", 80).obrigatorio(),
                ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 80).obrigatorio(),
                ui::edit("edtano_fabricacao", QStringLiteral("Ano Fab."), "ANO_FABRICACAO", 60),
                ui::edit("edtano_modelo", QStringLiteral("Ano Modelo"), "ANO_MODELO", 60),
                ui::edit("edtano_licenciamento", QStringLiteral("Ano Lic."), "ANO_LICENCIAMENTO", 60),
                ui::edit("edtpreco_venda", QStringLiteral("Preço Venda"), "PRECO_VENDA", 100).comFormato(valor),
                ui::edit("edtpreco_prazo", QStringLiteral("Preço a Prazo"), "PRECO_PRAZO", 100).comFormato(valor),
                ui::edit("edtreducao_calculo_icms", QStringLiteral("Red. Icms"), "REDUCAO_CALCULO_ICMS", 100),
                ui::edit("edtcor", QStringLiteral("Cor"), "COR", 200).maiusculas().maximo(30),
                ui::edit("edtcombustivel", QStringLiteral("Combustível"), "COMBUSTIVEL", 150).maiusculas().maximo(20),
                ui::edit("edtplaca_anterior", QStringLiteral("Placa Anterior"), "PLACA_ANTERIOR", 80),
                ui::edit("edtnumero_motor", QStringLiteral("Nº Motor"), "NUMERO_MOTOR", 150).maiusculas().maximo(20),
                ui::edit("edtnumero_chassis", QStringLiteral("Nº Chassis"), "NUMERO_CHASSIS", 200).maiusculas().maximo(30),
                ui::edit("edtnumero_renavan", QStringLiteral("Nº Renavan"), "NUMERO_RENAVAN", 200).maiusculas().maximo(30),
                ui::edit("edtcertificado", QStringLiteral("Certificado"), "CERTIFICADO", 200).maiusculas().maximo(30),
                ui::edit("edttipo", QStringLiteral("Tipo"), "TIPO", 150).maiusculas().maximo(20),
                ui::edit("edtcap_pot_cil", QStringLiteral("Capa. / Potê. / Cilin."), "CAP_POT_CIL", 200).maiusculas().maximo(30),
                ui::edit("edtnumero_passageiros", QStringLiteral("Nº Passageiros"), "NUMERO_PASSAGEIROS", 60),
                ui::edit("edtkm", QStringLiteral("KM"), "KM", 80),
                ui::edit("edtfrota_veiculo", QStringLiteral("Frota"), "FROTA_VEICULO", 150).maiusculas().maximo(20),
                ui::edit("edtstatus", QStringLiteral("Status"), "STATUS", 100),
                ui::memo("meobservacao", QStringLiteral("Observações"), "OBSERVACAO", 600, 100).maiusculas()};
    d.campos_teclas = {QStringLiteral("edtplaca"), QStringLiteral("edtplaca_anterior"), QStringLiteral("edtano_fabricacao"),
                       QStringLiteral("edtano_modelo"), QStringLiteral("edtano_licenciamento")};
    d.semente_descricao = false;
    // A new vehicle starts with this status.
    d.padroes = {{"STATUS", QStringLiteral("Estoque")}};
    d.rotulo_vazio = QStringLiteral("Descrição do Veículo");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Veículo");
    d.item_exclusao = QStringLiteral("Veículo");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Veículo não Informado ou Inexistente. Verifique...");
    return d;
}

}  // namespace

void registra_tela_cadastro_veiculo() {
    registra_telas_consulta_veiculo();
    const forms::DeclaracaoCadastro d = declaracao_veiculo();
    // The declaration is captured by value because the factory runs long after this function has
    // returned; each opening then builds its own window from it.
    registerScreen(d.tela, d.titulo, [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_veiculo>(d, pai);
    });
}

}  // namespace zx::pagar
