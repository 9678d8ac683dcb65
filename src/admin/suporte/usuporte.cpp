#include "admin/suporte/usuporte.h"

#include "admin/suporte/gatilhos_reparo.h"
#include "admin/suporte/hash_cupom.h"
#include "admin/telas_admin.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/salvamento.h"
#include "common/uglobal.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <map>

namespace zx::admin::suporte {
namespace janela_suporte {

using A = AcaoMenu;

// clang-format off
// The entries of later work that name a supplier by its registered name (the unnamed items of
// 2.6.4) come with their repairs.
const std::vector<EntradaMenu> kMenu = {
    {0, "1 - Geral", "mngeral", A::Grupo},
    {1, "1.1 - Telas do Sistema", "mncad_tela_sistema", A::AbreTela, "frmcad_tela_sistema", true},
    {1, "1.2 - Rotinas do Sistema", "mncad_rotina_sistema", A::AbreTela, "frmcad_rotina_sistema", true},
    {1, "1.3 - Módulos do Sistema", "mncad_modulo_sistema", A::AbreTela, "frmcad_modulo_sistema", true},
    {1, "1.4 - Atalizar atalho do menu na descrição da Tela do Sistema", "N14AtalizaratalhodomenunaDescriodaTeladoSistea1", A::Reparo},
    {1, "1.5 - Marca da Impressora Fiscal", "mncad_marca_impressora_fiscal", A::AbreTela, "frmcad_marca_impressora_fiscal", true},
    {1, "1.6 - Modelo da Impressora Fiscal", "mncad_modelo_impressora_fiscal", A::AbreTela, "frmcad_modelo_impressora_fiscal", true},
    {1, "1.7 - Código da Tabela da Identificação Nacional do ECF", "mncad_identificacao_ecf", A::AbreTela, "frmcad_identificacao_ecf", true},
    {1, "1.8 - Cadastro da Software House", "mncad_software_house", A::AbreTela, "frmcad_software_house"},
    {0, "2 - Banco de Dados", "mnbanco_dados", A::Grupo},
    {1, "2.1 - Duplicar o cadastro da Empresa \"1\"...", "N21DuplicarocadastrodaEmpresa11", A::Reparo},
    {1, "2.2 - Produtos", "mnprodutos", A::Grupo},
    {2, "2.2.1 - Verifica Código de Barra inválido...", "N25VerificaCdigodeBarraInvlido1", A::Reparo},
    {2, "2.2.2 - Atualiza Código de Barra nos registros salvos com o Código do Produto...", "N28AtualizaCdigodeBarranosRegistrosSalvoscomoCdigodoProduto1", A::Reparo},
    {2, "2.2.3 - Arruma Código de Barras com menos de 13 digitos...", "N2811", A::Reparo},
    {2, "2.2.4 - Converter as Fotos dos Produtos para novo formato...", "ConverterFotosProdutosNovoFormato", A::Reparo},
    {2, "2.2.5 - Alterar Informações dos Produtos do Site para novo formato...", "N212AlterarInformaesdosProdutosdoSiteparaNovoFormato1", A::Reparo},
    {2, "2.2.6 - Atualizar Classificação Fiscal no cadastro de produto e nota para novo formato...", "N214AtualizarCadastrodeClassificaoFiscalnoCadastrodeProdutoeNota1", A::Reparo},
    {2, "2.2.7 - Excluir as Classificações Fiscais com cadastro no formato antigo...", "N215ExcluirasClassificaesFiscaiscomCadastronoFormatoAntigo1", A::Reparo},
    {2, "2.2.8 - Atualizar Estoques Empenhados dos Produtos...", "N228AtualizarQuantidadesEmpenhadasdosProdutos1", A::Reparo},
    {2, "2.2.9 - Gerar código de barras para produtos que exportam para balança...", "N229Gerarcdigodebarrasparaprodutosqueexportamparabalana1", A::Reparo},
    {2, "2.2.10 - Atualizar a referência do produto pelo código de barras...", "N2210Atualizarasrefernciaspelocdigodebarras1", A::Reparo},
    {2, "2.2.11 - Atualizar informações/impostos dos produtos...", "N2211Atualizarosubgrupodosprodutos1", A::Reparo},
    {2, "2.2.12 - Remover acentos e caracteres especiais da descrição dos produtos...", "N2212Removeracentosecaracteresespeciaisdadescriodosprodutos1", A::Reparo},
    {2, "2.2.13 - Gerar os códigos de barras dos produtos com os códigos de barras dos arquivos XML das notas de compra", "N2213Preencheroscdigosdebarrascomasnotasdecompra1", A::Reparo},
    {2, "2.2.14 - Gerar os códigos de barras com os códigos da tabela de grade de fornecedor para os produtos que ainda não possuem", "N2214Gerarcdigosdebarrascomoscdigosdatabeladegradedefornecedorparaosprodutosqueaindanopossuem1", A::Reparo},
    {2, "2.2.15 - Gerar os códigos de barras com as referências dos produtos para os produtos que ainda não possuem", "N2215Geraroscdigosdebarrascomasrefernciasdosprodutos1", A::Reparo},
    {2, "2.2.16 - Gerar os códigos de barras de uso interno para os produtos que ainda não possuem", "N2216Gerarcdigosdebarrasdeusointernoparaosprodutosqueaindanopos", A::Reparo},
    {2, "2.2.17 - Importar o CEST da Classificação Fiscal para o Cadastro dos Produtos...", "N2217ImportaroCESTdaClassificaoFiscalparaoCadastrodosProdutos1", A::Reparo},
    {1, "2.3 - Pessoas", "mnpessoas", A::Grupo},
    {2, "2.3.1 - Atualiza CNPJ/CPF...", "N24AtualizaCNPJCPFdaPessoa1", A::Reparo},
    {2, "2.3.2 - Atualiza máscara dos campos do Tipo Telefone...", "N26AtualizaMscaradosCamposdoTipoTelefonedaPessoa1", A::Reparo},
    {2, "2.3.3 - Atualizar Nomes dos Clientes importados do site para letras maiúsculas...", "N233AtualizarNomesdosClientesimportadosdositeparaletrasmaisculas1", A::Reparo},
    {2, "2.3.4 - Corrigir o campo TIPO_PESSOA do Cadastro de Pessoas...", "N234CorrigirocampoTIPOPESSOAdoCadastrodePessoas1", A::Reparo},
    {1, "2.4 - Cupom Fiscal", "mncupom_fiscal", A::Grupo},
    {2, "2.4.1 - Calcular PIS/COFINS...", "N21CalcularPISCOFINSnoCupomFiscal1", A::Reparo},
    {2, "2.4.2 - Ratear Valor do Desconto e Acréscimo...", "N22RatearValordoDescontoeAcrscimonoCupomFiscal1", A::Reparo},
    {2, "2.4.3 - Alterar CST dos Itens quando Aliquota ICMS maior do que \"0\"...", "N23AlterarCSTdosItensdoCupomFiscalquandoAliquotaICMSmaiordoque01", A::Reparo},
    {2, "2.4.4 - Reordenar as Colunas dos Cupons Fisicais no Frente de Caixa...", "N244ReordenarasColunasdosCuponsFisicaisnoFrentedeCaixa1", A::Reparo},
    {2, "2.4.5 - Manuteção das Reduções Z", "mnmov_cupom_fiscal_reducao_z_manutencao", A::AbreTela, "frmmov_cupom_fiscal_reducao_z_manutencao"},
    {1, "2.5 - Outros", "mnoutros", A::Grupo},
    {2, "2.5.1 - Alterar Cadastro da Tabela CAD_CLASSIFICACAO_FISCAL para 25 Caracteres...", "N213AlterarCadastrodatabelaCADCLASSIFICACAOFISCALpara25caracteres1", A::Reparo},
    {2, "2.5.2 - Atualiza Dados do SPED FISCAL no Lançamento dos Itens das Notas Fiscais de Entrada...", "N26AtualizaDadosdoSPEDFISCALnoLanamentodasNotasFiscaisdeEntrada1", A::Reparo},
    {2, "2.5.3 - Atualiza o Número dos Boletos...", "N28AtualizaoNmerodos1", A::Reparo},
    {2, "2.5.4 - Buscar a Serie/Numero das Notas Fiscais Referenciadas...", "N265BuscaraSerieNumerodasNotasFiscaisReferenciadas1", A::Reparo},
    {2, "2.5.5 - Atualizar campo Devolvido na Nota Fiscal de Venda...", "N2551", A::Reparo},
    {2, "2.5.6 - Calcular Pis\\Cofins nas compras conforme configuração da CFOP...", "mncalcular_piscofins_entrada_conforme_cfop", A::Reparo},
    {2, "2.5.7 - Calcular Pis\\Cofins nas vendas considerando o valor do frete...", "calcular_piscofins_nas_vendas_considerando_frete", A::Reparo},
    {2, "2.5.8 - Atualizar o Numero da Nota/Pedido de Venda na tabela MOV_IT_RECEBIMENTO_MERCADORIA...", "N258AtualizaroNumerodaNotaPedidodeVendanatabelaMOVITRECEBIMENTOMERCADORIA1", A::Reparo},
    {2, "2.5.9 - Atualizar o campo NUMERO_PEDIDO_COMPRA na tabela MOV_IT_NOTA_FISCAL_COMPRA.", "N259AtualizarocampoNUMEROPEDIDOCOMPRAnatabelaITNOTAFISCALCOMPRA1", A::Reparo},
    {1, "2.6 - Zentorix OnLine", "mnzentorix_online", A::Grupo},
    {2, "2.6.1 - Gerar Relatório das Notas Fiscais do Site...", "N261GerarRelatriodasNotasFiscaisdoSite1", A::Reparo, nullptr, false, true},
    {2, "2.6.2 - Gerar Relatório dos Pedidos de Venda do Site...", "N261GerarRelatriodosPedidosdeVendadoSite1", A::Reparo, nullptr, false, true},
    {2, "2.6.3 - Gerar Relatório dos Pedidos de Venda da API (Status)...", "N271GerarRelatriodosPedidosdeVendaStatus1", A::Reparo},
    {2, "2.6.3 - Parceiros", "mnparceiros", A::Grupo},
    {3, "B2W", "mnb2w", A::Grupo},
    {4, "Gerar arquivo de pedidos entregues a transportadora", "N262GerararquivodepedidosentreguesatransportadoraB2W2", A::Reparo, nullptr, false, false, titulo_pedidos_entregues_b2w},
    {4, "Atualizar Preços dos Produtos B2W...", "mnatualizar_preco_b2w", A::AbreTela, "frmatualizar_preco_b2w"},
    {4, "Verificar pedidos de venda pendentes na", "N2613VerificarpedidosdevendapendentesnaB2WefaturadosnaZentorixOnline2", A::Reparo, nullptr, false, false, titulo_pedidos_pendentes_b2w},
    {4, "Atualizar as parcelas do pedido de venda", "AtualizarasparcelasdopedidodevendaB2W1", A::Reparo, nullptr, false, false, titulo_parcelas_b2w},
    {4, "Atualizar informação de NFe entregue ao cliente com base no arquivo de rastreamento...", "AtualizarinformaodeNFeentregueaocliente1", A::Reparo},
    {4, "Gerar planilha de validação dos produtos da", "GerarplanilhadevalidaodosprodutosdaB2WxZentorixOnline1", A::Reparo, nullptr, false, false, titulo_valida_produtos_b2w},
    {3, "CNova\\Mobly", "mncnova_mobly", A::Grupo},
    {4, "Corrigir número de entrega PV", "N261CorrigirnmerodeentregaPVMoblyouCNOVA1", A::Reparo, nullptr, false, false, titulo_entrega_mobly_cnova},
    {4, "Gerar tabela de preço para CNova com base nos preços da B2W...", "mnatualizar_preco", A::AbreTela, "frmatualizar_preco"},
    {3, "Magazine Luiza", "mnmagazine_luiza", A::Grupo},
    {4, "Corrigir Qtde parcelas Pedido de Venda", "CorrigirQtdeparcelasPedidodeVenda1", A::Reparo},
    {4, "Gerar parcelas com informação da qtde de parcelas do pedido", "Gerarpoarcelascominformaonaqtdedeparcelasdopedido1", A::Reparo},
    {2, "2.6.4 - Produtos", "mnprodutos_fornecedores", A::Grupo},
    {3, "Alterar descrição da especificação técnico do produto de MDF para MDP...", "N121", A::Reparo},
    {3, "Inserir especificação técnica no produto(como produto chegara) Móveis...", "N1251", A::Reparo},
    {3, "Inserir especificação técnica no produto(indicação de uso) Móveis...", "N1261", A::Reparo},
    {3, "Inserir especificação técnica no produto(indicação de uso) Eletrodomésticos...", "N1271", A::Reparo},
    {3, "Inserir especificação técnica no produto(Tamanho do Colchão)", "InserirespecificaotcnicanoprodutoTamanhodoColcho1", A::Reparo, nullptr, false, false, titulo_tamanho_colchao},
    {3, "Converter a caracteristica garantia de dias para meses...", "Converteracaracteristicagarantiadediasparameses1", A::Reparo},
    {3, "Alteração o campo Observação Site trocar Roupeiro por Guarda-roupa...", "AlteraoocampoObservaoSitetrocarRoupeiroporGuardaroupa1", A::Reparo},
    {3, "Alteração o campo Observação Site trocar Painel TV por Painel para TV...", "AlteraoocampoObservaoSitetrocarPainelTVporPainelparaTV1", A::Reparo},
    {3, "Atualizar Preço de custo do Fornecedor", "N1231", A::Reparo, nullptr, false, false, titulo_preco_custo_primeiro},
    {3, "Atualizar Preço de custo do Fornecedor", "N1241", A::Reparo, nullptr, false, false, titulo_preco_custo_segundo},
    {3, "Atualizar volumes produtos", "N1291", A::Reparo, nullptr, false, false, titulo_volumes_produtos},
    {3, "Atualizar referência padrão do produto por fornecedor...", "Atualizarrefernciapadro1", A::Reparo},
    {3, "Atualizar referência do produto por fornecedor e código de barras...", "Atualizarrefernciadoprodutoporfornecedorecdigodebarras1", A::Reparo},
    {3, "Atualizar totalizadores dos conjuntos dos produtos", "N1281", A::Reparo},
    {3, "Inserir novos volumes produtos", "Inserirnovosvolumesprodutos1", A::Reparo, nullptr, false, false, titulo_volumes_fabricante},
    {3, "Inserir novos volumes produtos", "Inserirnovosvolumesprodutos2", A::Reparo, nullptr, false, false, titulo_volumes_fabricante_colunas},
    {3, "Atualizar pesos e cubagem produtos", "Atualizarpesosecubagemprodutos1", A::Reparo, nullptr, false, false, titulo_pesos_cubagem_fabricante},
    {2, "2.6.5 - Excluir os Titulos a Receber Pendentes das Notas Fiscais Canceladas...", "N264ExcluirosTitulosaReceberPendentesdasNotasFiscaisCanceladas1", A::Reparo},
    {2, "2.6.6 - Arrumar o Cliente dos Titulos a Receber que Possuem Convênio...", "N265ArrumaroClientedosTitulosaReceberquePossuemConvnio1", A::Reparo},
    {2, "2.6.7 - Baixar titulos a receber em aberto pela emissão...", "N266Baixartitulosareceberemabertopelaemisso1", A::Reparo},
    {2, "2.6.8 - Atualizar status do item do pedido de venda conforme o status do pedido de venda...", "N2661", A::Reparo},
    {2, "2.6.9 - Preencher campo NUMERO_PEDIDO_VENDA no Item do Pedido de Compra...", "mnpreenche_numero_pedido_venda_pedido_compra", A::Reparo},
    {2, "2.6.10 - Preencher a tabela MOV_IT_RELAC_PRODUTO_ETIQUETA...", "N2610PreencheratabelaMOVITRELACPRODUTOETIQUETA1", A::Reparo},
    {2, "2.6.11 - Importar siglas das filiais da", "N261011", A::Reparo, nullptr, false, false, titulo_importa_filiais_transportadora},
    {2, "2.6.12 - Importar siglas das filiais da", "N261012", A::Reparo, nullptr, false, false, titulo_filiais_cidade},
    {2, "2.6.13 - Importar siglas das filiais da", "N261013", A::Reparo, nullptr, false, false, titulo_filiais_cep},
    {2, "2.6.14 - Importar siglas das filiais da", "N261014", A::Reparo, nullptr, false, false, titulo_filiais_atualiza},
    {2, "2.6.15 - Baixar notas entregues pela", "N261015", A::Reparo, nullptr, false, false, titulo_notas_entregues_transportadora},
    {2, "2.6.16 - Corrigir Status dos Pedidos de Venda em Transporte...", "N2614CorrigirStatusdosPedidosdeVendaemTransporte1", A::Reparo},
    {2, "2.6.17 - Exportar cadastros para base diferente", "mnmov_exportacao_cadastro", A::AbreTela, "frmmov_exportacao_cadastro"},
    {1, "2.7 - Pedido de Venda", "mnpedido_venda", A::Grupo},
    {2, "2.7.1 - Ratear valor de Frete e Desconto", "N2711", A::Reparo},
    {1, "2.8 - Correção do Hash MD5", "mnhash_md5", A::Grupo},
    {2, "2.8.1 - Empresa...", "mnhash_empresa", A::Reparo},
    {2, "2.8.2 - Software House...", "mnhash_software_house", A::Reparo},
    {2, "2.8.3 - Impressora Fiscal...", "mnhash_impressora_fiscal", A::Reparo},
    {2, "2.8.4 - Produtos...", "mnhash_produto", A::Reparo},
    {2, "2.8.5 - Pré-Venda...", "mnhash_pre_venda", A::Reparo},
    {2, "2.8.6 - Pedido de Venda...", "mnhash_pedido_venda", A::Reparo},
    {2, "2.8.7 - Ordem de Serviço...", "mnhash_ordem_servico", A::Reparo},
    {2, "2.8.8 - Nota Fiscal de Venda...", "mnhash_nota_fiscal_venda", A::Reparo},
    {2, "2.8.9 - Cupom Fiscal...", "mnhash_cupom_fiscal", A::Reparo},
    {2, "2.8.10 - Redução Z...", "mnhash_reducao_z", A::Reparo},
    {1, "2.9 - Manifestação do Destinatário", "mnmanifestacao_destinatario", A::Grupo},
    {2, "2.9.1 - Corrigir notas fiscais duplicadas (erro na trigger)", "BtnMDeCorrigirNotasDuplicadas", A::Reparo},
    {1, "2.10 - Nota Fiscal de Compra", "mnnota_fiscal_compra", A::Grupo},
    {2, "2.10.1 - Corrigir produtos duplicados na grade de produtos", "BtnCorrigeProdutosDuplicadosGradeFornecedor", A::Reparo},
    {2, "2.10.2 - Analisar Notas Fiscais de Compra (ES)", "mnanalisar_nota_compra", A::AbreTela, "frmanalisar_nota_compra"},
    {0, "3 - Funções da Impressora Fiscal", "mnfuncoes_impressora_fiscal", A::Grupo},
    {1, "3.1 - Programa Alíquota Tributária", "mnimpressora_fiscal_programa_aliquota", A::AbreTela, "frmimpressora_fiscal_programa_aliquota"},
    {1, "3.2 - Programa Horário de Verão", "mnprograma_horario_verao", A::Impressora},
    {1, "3.3 - Programa Forma de Pagamento", "mnimpressora_fiscal_programa_forma_pagamento", A::AbreTela, "frmimpressora_fiscal_programa_forma_pagamento"},
    {1, "3.4 - Programa Forma de Pagamento do CNFV", "mnimpressora_fiscal_programa_forma_pagamento_cnfv", A::AbreTela, "frmimpressora_fiscal_programa_forma_pagamento_cnfv"},
    {1, "3.5 - Programa Forma de Pagamento do CNFNV", "mnimpressora_fiscal_programa_forma_pagamento_cnfnv", A::AbreTela, "frmimpressora_fiscal_programa_forma_pagamento_cnfnv"},
    {1, "3.6 - Programa Totalizador não Sujeito ao ICMS", "mnimpressora_fiscal_programa_totalizador_nao_fiscal", A::AbreTela, "frmimpressora_fiscal_programa_totalizador_nao_fiscal"},
    {1, "3.7 - Programa Emissão da Redução Z Automático", "mnimpressora_fiscal_programa_reducao_z_automatico", A::AbreTela, "frmimpressora_fiscal_programa_reducao_z_automatico"},
    {1, "3.8 - Verifica truncamento", "mnverifica_truncamento", A::Impressora},
    {1, "3.9 - Programa truncamento", "mnprograma_truncamento", A::Impressora},
    {0, "4 - Funções de Arquivos", "mnfuncoes_arquivos", A::Grupo},
    {1, "4.1 - Separar os Arquivos XML das NFes de Compra por Mês", "arquivos_nfe_compra_mes", A::Reparo},
    {1, "4.2 - Separar os Arquivos XML das NFes de Venda por Mês", "arquivos_nfe_venda_mes", A::Reparo},
    {1, "4.3 - Importar XML para Tela de Emissão de Notas Fiscais", "mnmov_nota_fiscal_venda_importar_xml_proprio", A::AbreTela, "frmmov_nota_fiscal_venda_importar_xml_proprio"},
    {1, "4.4 - Ler e Analisar Arquivos XML", "mnmov_analisar_arquivos_xml", A::AbreTela, "frmmov_analisar_arquivos_xml"},
    {0, "Sair", "mnsair", A::Sair},
};
// clang-format on

std::map<QString, Reparo>& reparos() {
    static std::map<QString, Reparo> r;
    return r;
}

const EntradaMenu* entrada(const QString& objeto) {
    for (const EntradaMenu& e : kMenu) {
        if (objeto == QLatin1String(e.objeto)) {
            return &e;
        }
    }
    return nullptr;
}

// Whether the entry can run now: its screen or its repair is part of the program.
bool disponivel(const EntradaMenu& e) {
    switch (e.acao) {
        case AcaoMenu::Grupo:
        case AcaoMenu::Sair:
            return true;
        case AcaoMenu::AbreTela:
            return telaRegistrada(QLatin1String(e.tela));
        case AcaoMenu::Reparo:
        case AcaoMenu::Impressora:
            return reparo_registrado(QLatin1String(e.objeto)) != nullptr;
    }
    return false;
}

// The listed key fields alone form the WHERE of the provider's UPDATE; `somente_leitura` are
// read for the repair and never written (a column the table has under the same name).
void define_chaves(db::ClientDataSet& ds, std::vector<std::string> chaves,
                   std::vector<std::string> somente_leitura = {}) {
    ds.afterOpen = [chaves = std::move(chaves),
                    somente_leitura = std::move(somente_leitura)](db::ClientDataSet& c) {
        for (int i = 0; i < c.fieldCount(); ++i) {
            db::Field& f = c.field(i);
            unsigned flags = f.providerFlags() & ~static_cast<unsigned>(db::pfInKey);
            if (std::find(chaves.begin(), chaves.end(), f.fieldName()) != chaves.end()) {
                flags = db::pfInUpdate | db::pfInWhere | db::pfInKey;
            } else if (std::find(somente_leitura.begin(), somente_leitura.end(), f.fieldName()) !=
                       somente_leitura.end()) {
                flags = 0;
            }
            f.setProviderFlags(flags);
        }
    };
}

}  // namespace janela_suporte

const std::vector<EntradaMenu>& menu_suporte() {
    return janela_suporte::kMenu;
}

void registra_reparo(const QString& objeto, Reparo reparo) {
    janela_suporte::reparos()[objeto] = std::move(reparo);
}

void retira_reparo(const QString& objeto) {
    janela_suporte::reparos().erase(objeto);
}

const Reparo* reparo_registrado(const QString& objeto) {
    const auto& r = janela_suporte::reparos();
    const auto it = r.find(objeto);
    return it != r.end() && it->second ? &it->second : nullptr;
}

Tfrmsuporte::Tfrmsuporte(QWidget* parent)
    : ui::Janela(parent),
      dspcupom_fiscal(dm->Firebird, "MOV_CUPOM_FISCAL"),
      dspit_cupom_fiscal(dm->Firebird, "MOV_IT_CUPOM_FISCAL"),
      dsppessoa(dm->Firebird, "CAD_PESSOA"),
      dspproduto(dm->Firebird, "CAD_PRODUTO"),
      dspnota_fiscal_venda(dm->Firebird, "MOV_NOTA_FISCAL_VENDA"),
      dspit_nota_venda_produto(dm->Firebird, "MOV_IT_NOTA_VENDA_PRODUTO"),
      dspnota_fiscal_compra(dm->Firebird, "MOV_NOTA_FISCAL_COMPRA"),
      dspit_nota_fiscal_compra(dm->Firebird, "MOV_IT_NOTA_FISCAL_COMPRA"),
      dspit_pedido_compra(dm->Firebird, "MOV_IT_PEDIDO_COMPRA"),
      dsppedido_venda(dm->Firebird, "MOV_PEDIDO_VENDA"),
      dspit_pedido_venda(dm->Firebird, "MOV_IT_PEDIDO_VENDA"),
      dspnatureza_operacao(dm->Firebird, "CAD_NATUREZA_OPERACAO") {
    using janela_suporte::define_chaves;
    setObjectName(QStringLiteral("frmsuporte"));
    setWindowTitle(QStringLiteral("Suporte Técnico..."));

    // Only the coupons of the company in use: another company's coupons would take this
    // company's rates and products.
    dspcupom_fiscal.setSql(
        R"sql(SELECT EMPRESA, CAIXA, ANO, NUMERO, DOCUMENTO, NUMERO_DOCUMENTO, ALIQUOTA_PIS, BASE_PIS, VALOR_PIS, ALIQUOTA_COFINS, BASE_COFINS, VALOR_COFINS, TOTAL_PRODUTO, TOTAL_SERVICO, VALOR_JUROS, VALOR_DESCONTO
    FROM MOV_CUPOM_FISCAL
    WHERE EMPRESA = :EMPRESA AND TIPO_DOCUMENTO = 'RV' AND STATUS = 'Faturado' AND EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
    ORDER BY EMPRESA, CAIXA, ANO, NUMERO)sql");
    cdscupom_fiscal.setProvider(&dspcupom_fiscal);
    define_chaves(cdscupom_fiscal, {"EMPRESA", "CAIXA", "ANO", "NUMERO"});

    dspit_cupom_fiscal.setSql(
        R"sql(SELECT I.EMPRESA, I.CAIXA, I.ANO, I.NUMERO, I.SEQ, I.CODIGO_BARRA, I.PRODUTO, PR.REFERENCIA, I.TOTAL, I.BASE_PIS, I.VALOR_PIS, I.BASE_COFINS, I.VALOR_COFINS, PR.PIS_COFINS, I.VALOR_JUROS_RATEADO, I.VALOR_DESCONTO_RATEADO, I.TRIBUTO_ICMS, I.ALIQUOTA_ICMS
    FROM MOV_IT_CUPOM_FISCAL I
    LEFT JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
    WHERE I.EMPRESA = :EMPRESA AND I.CAIXA = :CAIXA AND I.ANO = :ANO AND I.NUMERO = :NUMERO AND I.STATUS = 'Faturado'
    ORDER BY I.SEQ)sql");
    cdsit_cupom_fiscal.setProvider(&dspit_cupom_fiscal);
    define_chaves(cdsit_cupom_fiscal, {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ"});

    dsppessoa.setSql(R"sql(SELECT CADASTRO, NOME, CNPJ_CPF, FONE_01, FONE_02, FAX, CELULAR
    FROM CAD_PESSOA
    ORDER BY CADASTRO)sql");
    cdspessoa.setProvider(&dsppessoa);
    define_chaves(cdspessoa, {"CADASTRO"});

    // CODIGO_BARRA is the product's first barcode, read only: the product's own column of that
    // name is not what the repairs mean.
    dspproduto.setSql(R"sql(SELECT PR.EMPRESA, PR.CADASTRO, PR.TRIBUTO_ICMS,
      (SELECT FIRST 1 B.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA B
       WHERE B.EMPRESA = PR.EMPRESA AND B.PRODUTO = PR.CADASTRO ORDER BY B.SEQ) AS CODIGO_BARRA
    FROM CAD_PRODUTO PR
    WHERE PR.EMPRESA = :EMPRESA AND PR.CADASTRO = :CADASTRO)sql");
    cdsproduto.setProvider(&dspproduto);
    define_chaves(cdsproduto, {"EMPRESA", "CADASTRO"}, {"CODIGO_BARRA"});

    dspnota_fiscal_venda.setSql(
        R"sql(SELECT EMPRESA, SERIE, NUMERO, BASE_PIS, VALOR_PIS, BASE_COFINS, VALOR_COFINS
    FROM MOV_NOTA_FISCAL_VENDA
    WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
    ORDER BY NUMERO)sql");
    cdsnota_fiscal_venda.setProvider(&dspnota_fiscal_venda);
    define_chaves(cdsnota_fiscal_venda, {"EMPRESA", "SERIE", "NUMERO"});

    dspit_nota_venda_produto.setSql(
        R"sql(SELECT I.EMPRESA, I.SERIE, I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, PR.REFERENCIA, I.TOTAL, I.VALOR_DESCONTO_RATEADO, I.VALOR_FRETE_RATEADO, I.VALOR_SEGURO_RATEADO, I.VALOR_DESPESA_RATEADO, I.BASE_PIS, I.VALOR_PIS, I.BASE_COFINS, I.VALOR_COFINS, I.NATUREZA_OPERACAO, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS
    FROM MOV_IT_NOTA_VENDA_PRODUTO I
    LEFT JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
    WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO
    ORDER BY I.NUMERO, I.SEQ)sql");
    cdsit_nota_venda_produto.setProvider(&dspit_nota_venda_produto);
    define_chaves(cdsit_nota_venda_produto, {"EMPRESA", "SERIE", "NUMERO", "SEQ"});

    dspnota_fiscal_compra.setSql(
        R"sql(SELECT N.EMPRESA, N.NUMERO, N.PLANO_CONTAS, N.BASE_PIS, N.VALOR_PIS, N.BASE_COFINS, N.VALOR_COFINS, CI.ESTADO AS ESTADO_FORNECEDOR, N.TIPO_NOTA_FISCAL, N.NATUREZA_OPERACAO, N.TOTAL_NOTA
    FROM MOV_NOTA_FISCAL_COMPRA N
    LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = N.FORNECEDOR
    LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = FO.CIDADE
    WHERE N.EMPRESA = :EMPRESA AND N.RECEBIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL
    ORDER BY N.NUMERO)sql");
    cdsnota_fiscal_compra.setProvider(&dspnota_fiscal_compra);
    define_chaves(cdsnota_fiscal_compra, {"EMPRESA", "NUMERO"}, {"ESTADO_FORNECEDOR"});

    dspit_nota_fiscal_compra.setSql(
        R"sql(SELECT EMPRESA, NUMERO, SEQ, PRODUTO, TOTAL, NATUREZA_OPERACAO, TRIBUTO_ICMS, ALIQUOTA_ICMS, TRIBUTO_IPI, ALIQUOTA_IPI, INDICADOR_PERIODO_APURACAO_IPI, TRIBUTO_PIS, ALIQUOTA_PIS, BASE_PIS, VALOR_PIS, TRIBUTO_COFINS, ALIQUOTA_COFINS, BASE_COFINS, VALOR_COFINS, PLANO_CONTAS, VALOR_IPI
    FROM MOV_IT_NOTA_FISCAL_COMPRA
    WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO
    ORDER BY SEQ)sql");
    cdsit_nota_fiscal_compra.setProvider(&dspit_nota_fiscal_compra);
    define_chaves(cdsit_nota_fiscal_compra, {"EMPRESA", "NUMERO", "SEQ"});

    dspit_pedido_compra.setSql(
        R"sql(SELECT EMPRESA, NUMERO, SEQ, NUMERO_ORDEM_COMPRA, NUMERO_PEDIDO_VENDA
    FROM MOV_IT_PEDIDO_COMPRA
    WHERE EMPRESA = :EMPRESA
    ORDER BY NUMERO, SEQ)sql");
    cdsit_pedido_compra.setProvider(&dspit_pedido_compra);
    define_chaves(cdsit_pedido_compra, {"EMPRESA", "NUMERO", "SEQ"});

    dsppedido_venda.setSql(
        R"sql(SELECT EMPRESA, NUMERO, TOTAL_PRODUTO, VALOR_FRETE, VALOR_DESCONTO, VALOR_DESPESA
    FROM MOV_PEDIDO_VENDA
    WHERE EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
    ORDER BY EMPRESA, NUMERO)sql");
    cdspedido_venda.setProvider(&dsppedido_venda);
    define_chaves(cdspedido_venda, {"EMPRESA", "NUMERO"});

    dspit_pedido_venda.setSql(
        R"sql(SELECT EMPRESA, NUMERO, SEQ, TOTAL, VALOR_FRETE_RATEADO, VALOR_DESCONTO_RATEADO, VALOR_DESPESA_RATEADO
    FROM MOV_IT_PEDIDO_VENDA
    WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO
    ORDER BY SEQ)sql");
    cdsit_pedido_venda.setProvider(&dspit_pedido_venda);
    define_chaves(cdsit_pedido_venda, {"EMPRESA", "NUMERO", "SEQ"});

    dspnatureza_operacao.setSql(
        R"sql(SELECT CADASTRO, TRIBUTO_ICMS, TRIBUTO_IPI, TRIBUTO_PIS, TRIBUTO_COFINS, GERA_CREDITO_DEBITO_ICMS, GERA_CREDITO_DEBITO_IPI, GERA_CREDITO_DEBITO_PIS, GERA_CREDITO_DEBITO_COFINS
    FROM CAD_NATUREZA_OPERACAO
    WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    qrynatureza_operacao.setProvider(&dspnatureza_operacao);

    // One handler for every dataset: the server's message shown, the table written in the log.
    for (db::ClientDataSet* ds :
         {&cdscupom_fiscal, &cdsit_cupom_fiscal, &cdspessoa, &cdsproduto, &cdsnota_fiscal_venda,
          &cdsit_nota_venda_produto, &cdsnota_fiscal_compra, &cdsit_nota_fiscal_compra,
          &cdsit_pedido_compra, &cdspedido_venda, &cdsit_pedido_venda}) {
        registra_tratamento_erro(*ds);
    }
    liga_hash_cupom_fiscal(cdscupom_fiscal, cdsit_cupom_fiscal);

    MainMenu1_ = new QMenuBar(this);
    MainMenu1_->setObjectName(QStringLiteral("MainMenu1"));
    monta_menu();
    StringGrid1_ = new QTableView(this);
    StringGrid1_->setObjectName(QStringLiteral("StringGrid1"));
    Button1_ = new QPushButton(QStringLiteral("Teste"), this);
    Button1_->setObjectName(QStringLiteral("Button1"));
    Button1_->setEnabled(reparo_registrado(QStringLiteral("Button1")) != nullptr);
    connect(Button1_, &QPushButton::clicked, this,
            [this] { executa([this] { executa_entrada(QStringLiteral("Button1")); }); });
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Button1_);
    botoes->addStretch();
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(MainMenu1_);
    l->addWidget(StringGrid1_);
    l->addLayout(botoes);
    resize(640, 400);

    executa([this] { FormCreate(); });
}

Tfrmsuporte::~Tfrmsuporte() = default;

void Tfrmsuporte::FormCreate() {
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();
    religa_gatilhos_pendentes();
}

void Tfrmsuporte::monta_menu() {
    // The menu (or the bar) each level's entries go into.
    std::vector<QMenu*> niveis;
    for (const EntradaMenu& e : menu_suporte()) {
        const QString titulo = e.legenda ? e.legenda() : QString::fromUtf8(e.titulo);
        niveis.resize(static_cast<std::size_t>(e.nivel));
        QAction* a = nullptr;
        if (e.acao == AcaoMenu::Grupo) {
            QMenu* m = e.nivel == 0 ? MainMenu1_->addMenu(titulo) : niveis.back()->addMenu(titulo);
            niveis.push_back(m);
            a = m->menuAction();
        } else if (e.nivel == 0) {
            a = MainMenu1_->addAction(titulo);
        } else {
            a = niveis.back()->addAction(titulo);
        }
        const QString objeto = QString::fromLatin1(e.objeto);
        a->setObjectName(objeto);
        a->setEnabled(!e.nunca_visivel && janela_suporte::disponivel(e));
        a->setVisible(!e.nunca_visivel);
        if (e.acao != AcaoMenu::Grupo) {
            connect(a, &QAction::triggered, this,
                    [this, objeto] { executa([this, objeto] { executa_entrada(objeto); }); });
        }
    }
}

void Tfrmsuporte::executa_entrada(const QString& objeto) {
    const EntradaMenu* e = janela_suporte::entrada(objeto);
    if (e && (e->nunca_visivel || !janela_suporte::disponivel(*e))) {
        return;
    }
    if (e && e->acao == AcaoMenu::Sair) {
        close();
        return;
    }
    if (e && e->acao == AcaoMenu::AbreTela) {
        mostra_botao_novo_consulta = e->botao_novo;
        abreTela(QLatin1String(e->tela), this);
        mostra_botao_novo_consulta = false;
        return;
    }
    // A repair, a printer function or the "Teste" button.
    if (const Reparo* r = reparo_registrado(objeto)) {
        (*r)(*this);
    }
}

}  // namespace zx::admin::suporte

namespace zx::admin {

void registra_tela_suporte() {
    static const bool reparos = [] {
        suporte::registra_reparos_cupom_fiscal();
        suporte::registra_reparos_pessoa();
        suporte::registra_reparos_codigo_barra();
        suporte::registra_reparos_manutencao();
        suporte::registra_reparos_hash();
        suporte::registra_funcoes_impressora();
        suporte::registra_reparos_fiscais();
        suporte::registra_reparos_piscofins();
        suporte::registra_reparos_empresa();
        suporte::registra_reparos_catalogo();
        suporte::registra_reparos_receber();
        suporte::registra_reparos_pedidos();
        suporte::registra_reparos_marketplace();
        suporte::registra_reparos_transportadora();
        suporte::registra_reparos_arquivos_nfe();
        suporte::registra_reparos_especificacao();
        suporte::registra_reparos_textos_produto();
        suporte::registra_reparos_gera_codigo_barra();
        suporte::registra_reparos_produto_planilha();
        return true;
    }();
    (void)reparos;
    suporte::registra_tela_analisar_arquivos_xml();
    suporte::registra_tela_analisar_nota_compra();
    registra_tela_mov_nota_fiscal_venda_importar_xml_proprio();
    registerScreen(QStringLiteral("frmsuporte"), QStringLiteral("Suporte Técnico..."),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<suporte::Tfrmsuporte>(pai);
                   });
}

}  // namespace zx::admin
