/*
 * Prepares a haulage company through the program's own windows and gives tests the steps to type a
 * CT-e and send it. The registrations come first, because they leave the shipper's and recipient's
 * codes and the NF-e key in members that the typing step reads. That step in turn leaves the
 * service value lines and the total it saw in members for the test to compare. Making value type 1
 * count towards the total is a separate step, to be run before typing when the total should
 * include the freight. Sending goes through the managing window and returns the messages shown.
 */
#include "estradas/estrada_transporte.h"

#include "common/relogio.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/dfe_util.h"
#include "transport/fixture_gera_cte.h"

namespace zx::test::estradas {

// The order is fixed by use: the nature is registered before the settings name it as the CFOP. A
// failed ASSERT leaves only this method, so the shipper, the recipient and the key further down
// would then stay unset.
void EstradaTransporteTest::registraTransportadora() {
    // The company's CNPJ, its certificate's, and its state registration, which every CT-e names.
    documentosDaEmpresa(QStringLiteral("11222333000181"), QStringLiteral("110042490114"));
    ASSERT_EQ(valor(QStringLiteral("SELECT CNPJ_CPF, INSCRICAO_ESTADUAL FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringLiteral("11.222.333/0001-81|110042490114"));

    // The nature of a transport service inside the state.
    cadastra("cad_natureza_operacao", [](Driver& d) {
        d.foca(QStringLiteral("edtcadastro"));
        // Home brings the cursor to the start of the code field, so the digits 535301 fill it from
        // the left and are stored as 5.353.01.
        d.tecla(Qt::Key_Home);
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("535301"));
        d.tecla(Qt::Key_Return);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE"));
        d.digita(QStringLiteral("cbtipo"), QStringLiteral("Saída"));
        d.digita(QStringLiteral("cbtipo_controle_estoque"), QStringLiteral("Nenhum"));
        d.digita(QStringLiteral("edtdescricao_nota_fiscal"), QStringLiteral("PREST SERV TRANSPORTE"));
        d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("041"));
        d.digita(QStringLiteral("edttributo_pis"), QStringLiteral("07"));
        d.digita(QStringLiteral("edttributo_cofins"), QStringLiteral("07"));
    }, QStringLiteral("transport nature"));
    ASSERT_EQ(linhas(QStringLiteral("SELECT CADASTRO, TIPO, TRIBUTO_ICMS FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("5.353.01|Saída|041")});

    // The CT-e settings: the certificate the store gave, series 1, homologation, the RNTRC, the
    // sender as the taker, the nature inside the state.
    const QStringList ajustes = configura([&](Driver& c) {
        // The tab holding the CT-e fields is opened first, found by one of its controls, so that
        // the fields after it can be typed into.
        abreAba(c, QStringLiteral("edtserie_cte"));
        c.digita(QStringLiteral("edtcertificado_digital_cte"), certificado());
        c.digita(QStringLiteral("edtserie_cte"), QStringLiteral("1"));
        c.digita(QStringLiteral("edtproduto_padrao_cte"), QStringLiteral("MOVEIS"));
        c.clica(QStringLiteral("rgambiente_cte_1"));
        c.digita(QStringLiteral("edtregistro_transporte_rodoviario"), QStringLiteral("12345678"));
        c.clica(QStringLiteral("rgtomador_cte_3"));
        c.digita(QStringLiteral("cbforma_pagamento_cte"), QStringLiteral("Pago"));
        c.foca(QStringLiteral("edtcfop_cte_interna"));
        c.tecla(Qt::Key_Home);
        c.digita(QStringLiteral("edtcfop_cte_interna"), QStringLiteral("535301"));
        c.tecla(Qt::Key_Tab);
    });
    // The radio buttons are clicked by index and stored as words: index 1 of the environment must
    // read Homologação and index 3 of the taker Remetente.
    ASSERT_EQ(valor(QStringLiteral("SELECT CERTIFICADO_DIGITAL_CTE || '|' || SERIE_CTE || '|' || AMBIENTE_CTE || '|' || "
                                   "REGISTRO_TRANSPORTE_RODOVIARIO || '|' || TOMADOR_CTE || '|' || CFOP_CTE_INTERNA "
                                   "FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              certificado() + QStringLiteral("|1|Homologação|12345678|Remetente|5.353.01"))
        << ajustes.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();

    // The shipper, a company in São Paulo, and the recipient, a person in Campinas.
    remetente_ = cadastraPessoa(QStringLiteral("MOVEIS SAO JOSE LTDA"), [](Driver& d) {
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("22333444000181"));
        d.digita(QStringLiteral("cbtipo_ie"), QStringLiteral("ISENTO"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA DAS INDUSTRIAS"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("500"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("MOOCA"));
        d.digita(QStringLiteral("edtcep"), QStringLiteral("03101000"));
        d.clica(QStringLiteral("cbtipo_cliente"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("3550308"));
    });
    destinatario_ = cadastraPessoa(QStringLiteral("MARIA DE CAMPINAS"), [](Driver& d) {
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("52998224725"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA DOIS"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("CENTRO"));
        d.digita(QStringLiteral("edtcep"), QStringLiteral("13010000"));
        d.clica(QStringLiteral("cbtipo_cliente"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("3509502"));
    });
    // The shipper's NF-e of the goods, its key read from the paper.
    chaveNota_ = QString::fromStdString(
        fiscal::MontaChaveAcesso(35, "22333444000181", 55, 1, 123, 1, 12345678, fiscal::CodificaData(2026, 12, 1)));
}

void EstradaTransporteTest::fretePesoSomaAoTotal() {
    vistas();
    // Shared by both ways of reaching the record. The window may already be open for editing, with
    // btnalterar disabled, so the button is clicked only when it is enabled.
    const Roteiro soma = [](Driver& t) {
        if (t.habilitado(QStringLiteral("btnalterar"))) {
            t.clica(QStringLiteral("btnalterar"));
        }
        t.digita(QStringLiteral("cbsoma_total"), QStringLiteral("Sim"));
        grava(t);
    };
    // The menu may open a search window or the record itself, told apart by the frmcons prefix.
    // From a search the first script just selects and the second, soma, edits the record that
    // opens; otherwise the first script loads code 1 and calls soma itself.
    const QStringList tipo = menu("cad_conhecimento_transporte_tipo_valor", {[&](Driver& t) {
        if (t.janela()->objectName().startsWith(QLatin1String("frmcons"))) {
            t.clica(QStringLiteral("btnselecionar"));
            return;
        }
        t.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        t.tecla(Qt::Key_Return);
        soma(t);
    }, soma});
    // The description was not typed here, so this also proves that the record changed was the
    // freight by weight.
    ASSERT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, SOMA_TOTAL FROM CAD_CONHECIMENTO_TIPO_VALOR WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("FRETE PESO|Sim")})
        << tipo.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();
}

void EstradaTransporteTest::digitaCte(Driver& d) {
    d.digita(QStringLiteral("edtremetente"), remetente_);
    d.digita(QStringLiteral("edtdestinatario"), destinatario_);
    // Typed without separators: three days after 30 March 2026 goes in as 02042026.
    d.digita(QStringLiteral("edtprevisao_entrega"), relogio().date().addDays(3).toString(QStringLiteral("ddMMyyyy")));
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
    d.foca(QStringLiteral("edtproduto_predominante"));
    escolhe_na_lista(d, QStringLiteral("cbunidade_nota_fiscal"), QStringLiteral("KG"));
    d.digita(QStringLiteral("edtquantidade_nota_fiscal"), QStringLiteral("250"));
    d.digita(QStringLiteral("edttotal_nota_fiscal"), QStringLiteral("1000,00"));
    // Moving the focus away ends the edit of the total before the tab is changed.
    d.foca(QStringLiteral("edtproduto_predominante"));
    abreAba(d, QStringLiteral("dbnfe"));
    d.foca(QStringLiteral("dbnfe"));
    // The key was built by registraTransportadora, which must have run.
    teclasComEnter({chaveNota_});
    abreAba(d, QStringLiteral("dbvalor_servico"));
    d.foca(QStringLiteral("dbvalor_servico"));
    // The service line is value type 1 and 150,00; whether it enters the total depends on that
    // type's SOMA_TOTAL.
    teclasComEnter({QStringLiteral("1"), QStringLiteral("150,00")});
    // Grid and total are read before anything is saved, so they show what the window worked out
    // from the typing.
    linhasValor_ = linhasGrade(d, QStringLiteral("dbvalor_servico"));
    total_ = d.texto(QStringLiteral("edttotal")).trimmed();
}

QStringList EstradaTransporteTest::enviaCtes(const Roteiro& depois) {
    QStringList envio;
    menu("mov_conhecimento_transporte_gerenciar_cte", {[&](Driver& g) {
        vistas();
        // The answers are queued before the click because the questions come up while it is being
        // handled.
        responde({true, false});
        g.clica(QStringLiteral("btnenviar"));
        // Taken before `depois` runs, so messages raised by its steps stay out of the returned
        // list. If the window does not open, the list stays empty.
        envio = vistas();
        if (depois) {
            depois(g);
        }
    }});
    return envio;
}

}  // namespace zx::test::estradas
