// The shared text, file, process and shell routines on real files, processes and databases.
#include "common/arquivos_processos.h"
#include "common/empresa_fiscal.h"
#include "common/envio_email.h"
#include "common/relogio.h"
#include "common/rotinas_sistema.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "banco_atual_teste.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/transaction.h"
#include "platform/os/service_manager.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "support/scripted_messages.h"
#include "support/processos_teste.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace zx {
namespace {

TEST(RotinasTexto, IdentifierFormats) {
    const QString chave = QStringLiteral("35190512345678000195550010000000151000000150");
    // The results are computed while the table is built, and the loop only compares them. Seven
    // CEP digits gain a leading zero, so 1234567 becomes 01.234-567; a four-digit NCM gets an X; a
    // four-digit CFOP gets a suffix, 01 for 5102 but 00 for 0102. A CEST that is too short comes
    // back unchanged.
    struct Caso {
        QString obtido, esperado;
    } const casos[] = {
        {formata_cep("1234567"), "01.234-567"},
        {formata_cep("12.345-678"), "12.345-678"},
        {formata_ncm("8471"), "8471X"},
        {formata_ncm("84713012"), "8471.30.12"},
        {formata_ncm("8471301299"), "8471.30.12-99"},
        {formata_cest("0100100"), "01.001.00"},
        {formata_cest("01"), "01"},
        {formata_cfop("5102"), "5.102.01"},
        {formata_cfop("510205"), "5.102.05"},
        {formata_cfop("0102"), "0.102.00"},
        {formata_telefone("1122223333"), "(11)2222-3333"},
        {formata_telefone("(11) 98765-4321"), "(11)98765-4321"},  // a mobile keeps its ninth digit
        {formata_chave_acesso("1234 5678 9"), "1234 5678 9        "},
        {obtem_mascara_preco_venda("3"), "0.000"},
        {obtem_mascara_preco_venda("7"), ""},
        {remove_e_comercial("&Cadastro && Consulta"), "Cadastro  Consulta"},
        {substitui_texto("aAa", "a", "b"), "bAb"},
        {troca_ponto_virgula("1.234,56"), "1,234.56"},
        {troca_ponto_por_virgula("1.234,56"), "1,234,56"},
        {formata_data_extenso(QDate(2019, 3, 5)), QStringLiteral("5 de Março de 2019")},
        {escapa_html("<a & b>"), "&lt;a &amp; b&gt;"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.obtido, c.esperado);
    }
    // The 44 digits form 11 groups of four with 10 spaces between them, so 44 + 10 = 54
    // characters.
    EXPECT_EQ(formata_chave_acesso(chave).size(), 54);
    EXPECT_EQ(formata_chave_acesso(chave).count(' '), 10);
    // The calendar decides, not just the shape: February 2020 has 29 days, so the 29th passes and
    // the 31st doesn't.
    EXPECT_FALSE(verifica_data_valida("31/02/2020"));
    EXPECT_TRUE(verifica_data_valida("29/02/2020"));
}

TEST(RotinasTexto, CapitalisedWords) {
    // Mode 1 capitalises each main word and keeps linking words such as "de" and "em" small,
    // except at the start, as in "E Mesa e Cadeira". Mode 0 capitalises only the start of a
    // sentence. Unit "CM" becomes "cm", while TV and PVC stay in capitals.
    struct Caso {
        const char* texto;
        int modo;
        const char* esperado;
    } const casos[] = {
        {"MESA DE CENTRO EM MDF 40 CM", 1, "Mesa de Centro em MDF 40 cm"},
        {"CADEIRA. ENCOSTO ALTO", 0, "Cadeira. Encosto alto"},
        {"E MESA E CADEIRA", 1, "E Mesa e Cadeira"},
        {"CAIXA PARA TV (PVC)", 1, "Caixa para TV (PVC)"},
        {"AÇÚCAR ÓTIMO", 1, "Açúcar Ótimo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(formata_texto_maiusculas_minusculas(QString::fromUtf8(c.texto), c.modo),
                  QString::fromUtf8(c.esperado));
    }
}

TEST(RotinasTexto, BirthdayGreetingByTodaysDate) {
    // The clock is a global function, so the old one is kept and put back at the end for the tests
    // that follow.
    const auto anterior = relogio;
    // With today at 10 May, 10/05 gets the greeting and 20/05 the advance wish, while 02/05 is
    // past and 10/06 is in another month, so both give nothing. The year of birth plays no part.
    relogio = [] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); };
    EXPECT_EQ(monta_mensagem_aniversario("10/05/1980"),
              QStringLiteral("Feliz Aniversário. Muitas Felicidades !!!"));
    EXPECT_EQ(monta_mensagem_aniversario("20/05/1980"),
              QStringLiteral("Desejamos a Você Cliente nos Próximos\rDias um Feliz Aniversário !!!"));
    EXPECT_EQ(monta_mensagem_aniversario("02/05/1980"), "");
    EXPECT_EQ(monta_mensagem_aniversario("10/06/1980"), "");
    EXPECT_EQ(monta_mensagem_aniversario(" "), "");
    // The routine also leaves the clock's month in mes_data: it is 5 although the last date passed
    // in was in June.
    EXPECT_EQ(mes_data, 5);
    // A blank date is simply no birthday, but a date that doesn't exist raises.
    EXPECT_THROW(monta_mensagem_aniversario("31/02/1980"), std::invalid_argument);
    relogio = anterior;
}

TEST(RotinasTexto, RichTextBecomesSignatureHtml) {
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat normal;
    normal.setFontFamilies({"Arial"});
    normal.setFontPointSize(10);
    // The "<" must come out as &lt;, or it would open a tag in the signature.
    c.insertText("A<", normal);
    QTextCharFormat branco = normal;
    branco.setForeground(Qt::white);
    branco.setFontWeight(QFont::Bold);
    c.insertText("B", branco);
    const QString html = converte_rich_edit_html(d);
    // A run that isn't bold writes the closing tag even at the very start, where no bold was
    // opened. Ten points become font size 2, and a run without a colour of its own is written as
    // black.
    EXPECT_TRUE(html.startsWith("</b><font face=\"Arial\" size=2 color=\"#000000\">A&lt;"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<b><font face=\"Arial\" size=2 color=\"#FFFFFF\">B")) << html.toStdString();
}

class ArquivosTest : public ::testing::Test {
protected:
    QString caminho(const QString& nome) { return pasta_.filePath(nome); }
    // Creates the parent folders first, so tests can name nested files directly; an existing file
    // is overwritten.
    void grava(const QString& nome, const QByteArray& dados) {
        QDir().mkpath(QFileInfo(caminho(nome)).absolutePath());
        QFile f(caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    // A file that can't be read gives empty bytes, which none of the comparisons here expects.
    QByteArray le(const QString& nome) {
        QFile f(caminho(nome));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QTemporaryDir pasta_;
};

TEST_F(ArquivosTest, CopiesIntoFoldersAndDeletesTheSourceOnlyAfterACopy) {
    grava("origem/a.xml", "novo");
    // The destination has no extension, so it is taken as a folder: it is created and the file
    // keeps its own name inside it.
    copia_arquivo(caminho("origem/a.xml"), caminho("destino/sub"), false, false);
    EXPECT_EQ(le("destino/sub/a.xml"), "novo");
    // A failed copy (the source gone) keeps the older destination and raises.
    grava("velho/b.xml", "velho");
    EXPECT_THROW(copia_arquivo(caminho("nada/b.xml"), caminho("velho/b.xml"), true, false),
                 std::runtime_error);
    EXPECT_EQ(le("velho/b.xml"), "velho");
    // Moved: the source goes, and its emptied folder with it.
    copia_arquivo(caminho("origem/a.xml"), caminho("velho/b.xml"), true, true);
    EXPECT_EQ(le("velho/b.xml"), "novo");
    // a.xml was the only file in this folder, so moving it away left the folder empty.
    EXPECT_FALSE(QFileInfo::exists(caminho("origem")));
}

TEST_F(ArquivosTest, FolderTreesAndPaths) {
    QDir().mkpath(caminho("arvore/a/b/c"));
    QDir().mkpath(caminho("arvore/x"));
    grava("arvore/a/b/c/f.txt", "x");
    // Only empty folders go: x disappears, while a/b/c stays because of f.txt.
    remove_arvore_diretorios(caminho("arvore"));
    EXPECT_TRUE(QFileInfo::exists(caminho("arvore/a/b/c/f.txt")));
    EXPECT_FALSE(QFileInfo::exists(caminho("arvore/x")));
    EXPECT_FALSE(verifica_diretorio_vazio(caminho("arvore/a/b/c")));
    QFile::remove(caminho("arvore/a/b/c/f.txt"));
    EXPECT_TRUE(verifica_diretorio_vazio(caminho("arvore/a/b/c")));
    // With the file gone the same call removes the whole tree, the top folder included.
    remove_arvore_diretorios(caminho("arvore"));
    EXPECT_FALSE(QFileInfo::exists(caminho("arvore")));

    EXPECT_EQ(inclui_barra_final(""), "/");
    EXPECT_EQ(inclui_barra_final("/a/"), "/a/");
    // The dot is in a parent folder's name, so the last part still has no extension.
    EXPECT_TRUE(verifica_caminho_sem_extensao("/a.b/pasta"));
    EXPECT_FALSE(verifica_caminho_sem_extensao("/a/b.xml"));
    // Slashes and the colon are dropped while dots stay, so the text can only be one folder name.
    // A name of just ".." becomes empty, since it would mean the parent folder.
    EXPECT_EQ(limpa_nome_pasta("../ACME S/A: Ltda"), "..ACME SA Ltda");
    EXPECT_EQ(limpa_nome_pasta(".."), "");

    // The path routines below read diretorio_servidor and empresa_atual, so both are set before
    // the first call.
    diretorio_servidor = caminho("dados");
    QDir().mkpath(diretorio_servidor);
    empresa_atual = 7;
    // The month folder comes from the key: its third to sixth digits, 1905, become 201905. The
    // supplier "../../etc" shrinks to "....etc" and stays one level below that month, and company
    // 7 is filled up to 007.
    EXPECT_EQ(monta_caminho_xml_compra("35190512345678000195550010000000151000000150", "../../etc"),
              caminho("dados/Arquivo_XML_Compra/Empresa_007/201905/....etc/") +
                  formata_chave_acesso("35190512345678000195550010000000151000000150") + ".xml");
    EXPECT_EQ(obtem_diretorio_dfe_empresa(), caminho("dados/DF-e/Empresa_007/"));
    // Creates the folder and leaves its path in the global diretorio_xml_compra, which the next
    // checks read.
    cria_diretorio_xml_compra("Fornecedor 1", "1905");
    EXPECT_EQ(diretorio_xml_compra, caminho("dados/Arquivo_XML_Compra/Empresa_007/201905/Fornecedor 1"));
    EXPECT_TRUE(QFileInfo(diretorio_xml_compra).isDir());
    grava("bloqueio", "");
    diretorio_servidor = caminho("bloqueio");  // a file where the folder should go
    // The failure is shown to the user first and then raised as Abort, so the message is already
    // in the list when the exception arrives.
    EXPECT_THROW(cria_diretorio_xml_compra("F", "1905"), Abort);
    ASSERT_FALSE(test::messages().shown.empty());
    EXPECT_TRUE(test::messages().shown.back().text.startsWith(
        QStringLiteral("O Sistema não Conseguiu criar o Diretório ")));

    EXPECT_EQ(grava_texto_arquivo(QStringLiteral("Ação"), caminho("t.txt")), caminho("t.txt"));
    // The text is written with one byte per accented letter, not as UTF-8, and a line end is
    // added.
    EXPECT_EQ(le("t.txt"), QByteArray("A\xe7\xe3o\r\n"));
    // Unlike the copy routine, this one doesn't create missing folders.
    EXPECT_THROW(grava_texto_arquivo("x", caminho("nao/existe/t.txt")), std::runtime_error);
}

TEST_F(ArquivosTest, CopiesChangedFilesOnceByNameOrExtension) {
    grava("o/a.xml", "1");
    grava("o/b.txt", "2");
    grava("o/c.xmlx", "3");
    copia_arquivos_alterados("Extensao", "*.xml", caminho("o"), 0, caminho("d"));
    EXPECT_TRUE(QFileInfo::exists(caminho("d/a.xml")));
    EXPECT_FALSE(QFileInfo::exists(caminho("d/b.txt")));
    // The copy takes over the source's date, which is what lets the next run see that nothing
    // changed.
    EXPECT_EQ(obtem_data_arquivo(caminho("d/a.xml")), obtem_data_arquivo(caminho("o/a.xml")));
    // Dates agree now: a second run leaves the copy alone.
    grava("d/a.xml", "alterado");
    // Writing the file gave it a new date, so the source's date is put back; otherwise the next
    // run would take it as changed and copy over it.
    altera_data_arquivo(caminho("d/a.xml"), QFileInfo(caminho("o/a.xml")).lastModified());
    copia_arquivos_alterados("Extensao", "*.xml", caminho("o"), 0, caminho("d"));
    EXPECT_EQ(le("d/a.xml"), "alterado");
    // Only three letters of a four-letter extension take part.
    copia_arquivos_alterados("Extensao", "*.xmlx", caminho("o"), 0, caminho("e"));
    EXPECT_FALSE(QFileInfo::exists(caminho("e/c.xmlx")));
    // In this mode the pattern is a file name, matched without regard to case, and the copy keeps
    // the name b.txt.
    copia_arquivos_alterados("Arquivo", "B.TXT", caminho("o"), 0, caminho("f"));
    EXPECT_EQ(le("f/b.txt"), "2");
    EXPECT_EQ(obtem_data_arquivo(caminho("nada")), "");
}

TEST_F(ArquivosTest, AnAttachmentThatCannotOpenShowsTheShellsReasonInTheAnexosBox) {
    grava("anexos/nota.pdf", "%PDF");
    bool abre = true;
    QStringList abertos;
    // Replaces the desktop's opener; the return value says whether a program took the file.
    abridor_arquivo_desktop = [&](const QString& arquivo) {
        abertos << arquivo;
        return abre;
    };
    // In the two failing cases the opener would report success, so their texts come from looking
    // at the disk. A missing file and a missing folder are told apart.
    struct Caso {
        QString arquivo;
        bool abre;
        const char* texto;  // nullptr: no box
    } casos[] = {
        {caminho("anexos/nota.pdf"), true, nullptr},
        {caminho("anexos/outra.pdf"), true, "The specified file was not found."},
        {caminho("sem_pasta/nota.pdf"), true, "The specified path was not found."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        test::messages().shown.clear();
        abre = c.abre;
        abre_arquivo_anexo(c.arquivo);
        if (c.texto == nullptr) {
            EXPECT_TRUE(test::messages().shown.empty());
            continue;
        }
        ASSERT_EQ(test::messages().shown.size(), 1u);
        EXPECT_EQ(test::messages().shown[0].kind, QStringLiteral("Anexos"));
        EXPECT_EQ(test::messages().shown[0].text, QString::fromUtf8(c.texto));
    }
    // No program for the file: said in Portuguese, naming the kind of file and where it is.
    abre = false;
    // Without an extension there is no kind to name, so the text falls back to "este tipo de
    // arquivo".
    grava("anexos/leia", "x");
    const std::pair<QString, QString> sem_programa[] = {
        {caminho("anexos/nota.pdf"), QStringLiteral("arquivos PDF")},
        {caminho("anexos/leia"), QStringLiteral("este tipo de arquivo")},
    };
    for (const auto& [arquivo, tipo] : sem_programa) {
        test::messages().shown.clear();
        abre_arquivo_anexo(arquivo);
        ASSERT_EQ(test::messages().shown.size(), 1u);
        EXPECT_EQ(test::messages().shown[0].kind, QStringLiteral("Anexos"));
        EXPECT_EQ(test::messages().shown[0].text,
                  QStringLiteral("Nenhum programa deste computador abre ") + tipo + QStringLiteral(".\rO arquivo está em: ") +
                      arquivo + QStringLiteral("\rInstale um programa que abra ") + tipo +
                      QStringLiteral(" ou abra o arquivo a partir dessa pasta."));
    }
    // The lambda refers to local variables of this test, so it is removed before they go.
    abridor_arquivo_desktop = nullptr;

    // The rest of the shell's table; other codes show nothing.
    const std::pair<int, const char*> tabela[] = {
        {5, "Windows 95 only: The operating system denied access to the specified file."},
        {8, "Windows 95 only: There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred."},
        {27, "The filename association is incomplete or invalid."},
        {28, "The DDE transaction could not be completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not be completed because other DDE transactions were "
             "being processed."},
        {32, "Windows 95 only: The specified dynamic-link library was not found."},
    };
    for (const auto& [codigo, texto] : tabela)
        EXPECT_EQ(mensagem_erro_shell(codigo), QString::fromUtf8(texto)) << codigo;
    for (int codigo : {0, 1, 4, 33, 42})
        EXPECT_TRUE(mensagem_erro_shell(codigo).isEmpty()) << codigo;
}

TEST(Sistema, TheDefaultPrinterIsTheOneAnUnnamedPrintGoesTo) {
    const QString padrao = obtem_impressora_padrao();
    report::Report r;
    report::Job job;
    job.reports.push_back(&r);
    // The machine running the test may have no printer. Then an unnamed print must raise with this
    // exact text; otherwise the default must be one of the listed printers.
    if (padrao.isEmpty()) {
        try {
            report::printJob(job, {});
            ADD_FAILURE() << "printed without any printer";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Nenhuma impressora instalada");
        }
    } else {
        EXPECT_TRUE(report::printerNames().contains(padrao));
    }
}

TEST(Processos, EndsTheUsersProcessesOfAProgramByNameWithoutExe) {
    QTemporaryDir pasta;
    const QString programa = pasta.filePath("zx_teste_alvo");
    // A copy of sleep under its own name makes sure that ending processes by name hits nothing
    // else on the machine.
    ASSERT_TRUE(QFile::copy("/bin/sleep", programa));
    QProcess p;
    p.start(programa, {"60"});
    // The process must be running before it can be looked up by name.
    ASSERT_TRUE(test::aguardaInicio(p));
    EXPECT_FALSE(encerra_processo("zx_nenhum_programa.exe"));
    // Case and the .EXE ending are ignored, so this matches the program zx_teste_alvo.
    EXPECT_TRUE(encerra_processo("ZX_TESTE_ALVO.EXE"));
    EXPECT_TRUE(test::aguardaFim(p));
}

TEST(Processos, RunsAndWaitsWithATimeLimit) {
    QTemporaryDir pasta;
    // The quotes must keep the path with its space as one argument; otherwise touch would create
    // two other files.
    EXPECT_TRUE(executa_programa_aguardando("touch \"" + pasta.filePath("com espaco") + "\""));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("com espaco")));
    EXPECT_FALSE(executa_programa_aguardando("/nao/existe/programa"));
    const int anterior = tempo_limite_programa_ms;
    tempo_limite_programa_ms = 200;
    QElapsedTimer t;
    t.start();
    // The result is true although the program ran out of time: it tells that the program started,
    // not that it finished.
    EXPECT_TRUE(executa_programa_aguardando("sleep 30"));
    // The limit is 200 ms and the program would take 30 s, so 20 s leaves room for a slow machine
    // and still catches a wait to the end.
    EXPECT_LT(t.elapsed(), 20000);
    tempo_limite_programa_ms = anterior;
}

TEST(Sistema, BackgroundPictureTriesCompanyThenDefaultAndSkipsDamagedFiles) {
    QTemporaryDir pasta;
    diretorio_programa = pasta.path();
    QDir().mkpath(pasta.filePath("picture"));
    // The widths, 4 for the company's picture and 8 for the default one, tell which file was
    // loaded.
    QImage(4, 3, QImage::Format_RGB32).save(pasta.filePath("picture/fundo_7.bmp"));
    QImage(8, 8, QImage::Format_RGB32).save(pasta.filePath("picture/fundo.jpg"));
    // Company 7 has a damaged .jpg beside a good .bmp, so the routine must pass over the file it
    // can't decode.
    QFile danificado(pasta.filePath("picture/fundo_7.jpg"));
    danificado.open(QIODevice::WriteOnly);
    danificado.write("nao e jpeg");
    danificado.close();
    QLabel imagem;
    empresa_atual = 7;
    EXPECT_TRUE(carrega_imagem_fundo_menu(&imagem));
    EXPECT_EQ(imagem.pixmap().width(), 4);
    // Company 8 has no picture of its own and falls back to fundo.jpg.
    empresa_atual = 8;
    EXPECT_TRUE(carrega_imagem_fundo_menu(&imagem));
    EXPECT_EQ(imagem.pixmap().width(), 8);
    QFile::remove(pasta.filePath("picture/fundo.jpg"));
    EXPECT_FALSE(carrega_imagem_fundo_menu(&imagem));
    EXPECT_EQ(imagem.pixmap().width(), 8);  // left as it was
}

TEST(Sistema, ServiceStateAndRandomCodes) {
    os::FakeServiceManager servicos;
    servicos.add("zentorix_gerenciamento", os::ServiceState::Running);
    // A running service gives 4; an unknown service and a machine that can't be asked both give 0.
    EXPECT_EQ(obtem_estado_servico("", "zentorix_gerenciamento", servicos), 4);
    EXPECT_EQ(obtem_estado_servico("", "nao_existe", servicos), 0);
    EXPECT_EQ(obtem_estado_servico("OUTRA-MAQUINA-ZX", "zentorix_gerenciamento", servicos), 0);
    // The codes are random, so many draws are checked against the range; ASSERT stops at the first
    // one outside it.
    for (int i = 0; i < 1000; ++i) {
        const int n = gera_numero_aleatorio();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 99999999);
    }
}

class RotinasBancoTest : public test::BancoAtualTest {};

TEST_F(RotinasBancoTest, NsuUserRowAndScreenDescriptions) {
    EXPECT_EQ(obtem_proximo_nsu_nota_fiscal(db()), 1);

    db::Provider provedor(db(), "CAD_USUARIO_SISTEMA");
    // Nothing here fills the two parameters, so reabre_usuario_sistema has to do it before it
    // opens the query.
    provedor.setSql("SELECT * FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    db::ClientDataSet usuario;
    usuario.setProvider(&provedor);
    ASSERT_TRUE(reabre_usuario_sistema(db(), provedor, usuario));
    EXPECT_EQ(usuario.fieldByName("LOGIN").asString(), "ADMINISTRADOR");

    executa("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) VALUES "
            "(90001, 'frmzx_teste', 'ANTIGA')");
    db::Transaction t(db());
    // A menu name is matched to its screen by putting "frm" in front, so zx_teste finds
    // frmzx_teste. Every & is dropped, which leaves two spaces in "Cadastro de  Teste". The
    // separator "-" and the entry without a screen row must pass without an error.
    atualiza_descricao_telas_menu(db(), t, {{"zx_teste", "&Cadastro de && Teste"}, {"sep", "-"},
                                            {"sem_tela", "Nada"}});
    // The routine works inside the caller's transaction, so the new text is read back only after
    // this commit.
    t.commit();
    EXPECT_EQ(linhas("SELECT DESCRICAO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmzx_teste'"),
              QStringList({"Cadastro de  Teste"}));
}

}  // namespace
}  // namespace zx
